// The main window's guards: nothing runs on invisibly after a close, no changed value is
// thrown away without a question, a cancel shows at once, the title tells what is unsaved.

#include "core/ui/ScreenFit.h"
#include "core/ui/VersionText.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "params/FileMenu.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/SaveQuestion.h"
#include "shell/ui/TableUndo.h"

#include <QLabel>

#include <algorithm>

namespace kembrix {

namespace {
QString FileNameOf(const QString& path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}
}  // namespace

void FrmMain::Run(const std::function<void()>& command)
{
    ++running_;
    command();
    --running_;
    if (running_ == 0)
        undo_->Record();
    RefreshTitle();
    if (running_ == 0 && closePending_ && !busy_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void FrmMain::RequestStop()
{
    closePending_ = true;
    engine_.g.Abbruch = true;
    choice_->Cancel();
    ShowCancelState();
}

void FrmMain::ShowCancelState()
{
    if (!busy_ || !(engine_.g.Abbruch || closePending_))
        return;
    const QString text = QStringLiteral("Abbruch ...");
    if (busyPanel_->text() != text) {
        busyPanel_->setText(text);
        busyPanel_->repaint();  // at once: the next event pump may be seconds away on a bad line
    }
    report_->ShowCancelled();
}

bool FrmMain::MayDiscard()
{
    return MayDiscard(this);
}

bool FrmMain::MayReplaceValues()
{
    // Asked during a command, while the main window is disabled: above the report, and the
    // window takes input again for as long as saving needs (its dialogs are modal).
    if (!engine_.g.ParamsChanged)
        return true;
    setEnabled(true);
    const bool may = MayDiscard(report_->isVisible() ? static_cast<QWidget*>(report_.get()) : this);
    setEnabled(!busy_);
    return may;
}

bool FrmMain::MayDiscard(QWidget* askOver)
{
    ParamTable& g = engine_.g;
    if (!g.ParamsChanged)
        return true;
    switch (AskSaveChanges(askOver)) {
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Keep:
        return false;
    case SaveAnswer::Save:
        break;
    }
    // As Speichern does; a cancelled file dialog or a failed write keeps everything.
    fileMenu_->mnuFileSave_Click();
    RefreshTitle();
    return !g.ParamsChanged;
}

void FrmMain::PickVersion(int index)
{
    if (index != engine_.g.ComboVN.index && !MayDiscard()) {
        FillLists();  // the list shows the entry that is still in force
        return;
    }
    engine_.core.SelectVersion(index);
}

void FrmMain::PickInstallationType(int index)
{
    if (index != engine_.g.ComboArt.index && !MayDiscard()) {
        FillLists();
        return;
    }
    engine_.core.SelectInstallationType(index);
}

void FrmMain::RefreshTitle()
{
    const QString name = FileNameOf(engine_.g.ParamFileName);
    setWindowTitle(ProductName() + (name.isEmpty() ? QString() : QStringLiteral(" – ") + name)
                   + QStringLiteral("[*]"));
    setWindowModified(engine_.g.ParamsChanged);
    const int port = engine_.g.Schnittstelle;
    filePanel_->setToolTip(QStringLiteral("COM%1 = %2").arg(port).arg(devices_->DeviceFor(port)));
}

void FrmMain::PlaceChoice()
{
    QWidget& choice = *choice_;
    // Above the window it belongs to: the report during a command, else the main window.
    if (!report_->isVisible()) {
        KeepAbove(&choice, this);
        return;
    }
    KeepAbove(&choice, report_.get());
    choice.adjustSize();
    // The frame of the report as the window system drew it, with room for the choice's frame.
    const QRect report = report_->frameGeometry().marginsAdded(QMargins(0, 0, 0, 8));
    const QSize frame = choice.frameGeometry().size().expandedTo(choice.size() + QSize(2, 30));
    const QPoint place = PlaceBeside(report, frame, AvailableArea(report_.get()));
    choice.move(place);
}

}  // namespace kembrix
