#include "shell/ui/WindowsFrontend.h"

#include "core/Core.h"
#include "core/Session.h"
#include "core/ui/ScreenFit.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "link/Link.h"
#include "shell/Engine.h"
#include "shell/ui/FrmMain.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace kembrix {

// Windows paint only while events are pumped: a cancel is shown just before.
void WindowsFrontend::PumpEvents()
{
    if (main_)
        main_->ShowCancelState();
    QCoreApplication::processEvents();
}

void WindowsFrontend::WaitForEvents()
{
    if (main_)
        main_->ShowCancelState();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WindowsFrontend::MessageBox(const QString& text)
{
    if (sink_) {
        sink_(text);
        return;
    }
    // No parent: messages also come at start-up, before the main window is shown.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KEMBRIX"), text, QMessageBox::Ok);
    box.exec();
}

// A line of the report log, with the report window shown so that it is read.
void WindowsFrontend::Warning(const QString& text)
{
    if (!main_)
        return;
    main_->GetEngine().log.Add(text);
    ShowReport();
}

void WindowsFrontend::ShowChoice(const QString& label, const QString& button1, const QString& button2)
{
    if (main_ && main_->ClosePending()) {
        g_.Antwort = Core::ChoiceClosed;  // the program is closing: no new question
    } else if (main_) {
        main_->Choice().Ask(label, button1, button2);
        main_->PlaceChoice();
    } else
        g_.Antwort = 1;  // no window to ask in: the safe side
}

bool WindowsFrontend::MayReplaceValues()
{
    return !main_ || main_->MayReplaceValues();
}

void WindowsFrontend::RaiseMain()
{
    if (!main_)
        return;
    main_->raise();
    main_->activateWindow();
    // The report stays above the main window while it is shown.
    DialogReport& report = main_->Report();
    if (report.isVisible())
        report.raise();
}

void WindowsFrontend::SetBusy(bool busy)
{
    if (main_)
        main_->SetBusy(busy);
}

void WindowsFrontend::ShowReport()
{
    hintShown_ = false;  // every command opens the report: its first port error may say why
    if (!main_)
        return;
    DialogReport& report = main_->Report();
    KeepAbove(&report, main_);
    report.show();
    report.raise();
}

void WindowsFrontend::ShowProgress(int done, int total, const QString& text)
{
    if (main_)
        main_->Report().SetProgress(done, total, text);
}

void WindowsFrontend::ShowSummary(const QString& text)
{
    if (!main_)
        return;
    main_->Report().SetSummary(text);
    main_->ShowSummary(text);
}

void WindowsFrontend::LogLineAdded(const QString& text)
{
    if (main_)
        main_->Report().AppendLine(text);
    if (!takeHint_ || !IsError(text))
        return;
    const QString hint = takeHint_();
    if (hint.isEmpty() || hintShown_)
        return;
    hintShown_ = true;
    MessageBox(text + QStringLiteral("\r\n") + hint);
}

void WindowsFrontend::LogLineExtended(const QString& text)
{
    if (main_)
        main_->Report().ExtendLastLine(text);
}

void WindowsFrontend::LogCleared()
{
    if (main_)
        main_->Report().ClearLog();
}

void WindowsFrontend::RebuildTree()
{
    if (main_)
        main_->RebuildTree();
}

void WindowsFrontend::ListsChanged()
{
    if (main_)
        main_->FillLists();
}

}  // namespace kembrix
