#include "core/ui/WindowsFrontend.h"

#include "core/Engine.h"
#include "core/Globals.h"
#include "core/ui/FrmMain.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace kembrix {

void WindowsFrontend::PumpEvents()
{
    QCoreApplication::processEvents();
}

void WindowsFrontend::WaitForEvents()
{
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
    if (main_)
        main_->Auswahl().Ask(label, button1, button2);
    else
        g_.Antwort = 1;  // no window to ask in: the safe side
}

void WindowsFrontend::RaiseMain()
{
    if (!main_)
        return;
    main_->raise();
    main_->activateWindow();
}

void WindowsFrontend::SetBusy(bool busy)
{
    if (main_)
        main_->SetBusy(busy);
}

void WindowsFrontend::ShowReport()
{
    if (!main_)
        return;
    DialogReport& report = main_->Report();
    report.show();
    report.raise();
}

void WindowsFrontend::LogLineAdded(const QString& text)
{
    if (main_)
        main_->Report().AppendLine(text);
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
