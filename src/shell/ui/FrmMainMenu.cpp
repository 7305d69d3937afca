// The main window's menu and what its commands open; closing the window.

#include "core/ui/FrmAbout.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "dialogs/ui/FrmOptions.h"
#include "params/FileMenu.h"
#include "print/ui/MDIFormPrint.h"
#include "print/ui/PrintCommand.h"
#include "shell/Engine.h"
#include "shell/ui/ExtrasMenu.h"
#include "shell/ui/FrmMain.h"
#include "shell/ui/TableUndo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

namespace kembrix {

namespace {
// Hands back the action so that the caller can connect it; the object name allows lookup by name,
// independent of the German caption. The default shortcut is empty and leaves the item without a
// key.
QAction* AddItem(QMenu* menu, const QString& caption, const QString& name,
                 const QKeySequence& shortcut = QKeySequence())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}
}  // namespace

void FrmMain::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The lambdas below copy this raw pointer, so fileMenu_ must be set before the menus are built
    // and must not be replaced while they exist.
    FileMenu* files = fileMenu_.get();
    // Öffnen and Schließen replace or detach the values: changed ones are offered for saving.
    connect(AddItem(file, QStringLiteral("Ö&ffnen..."), QStringLiteral("mnuFileOpen"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this, files] { Run([=] {
                // Named before the question is asked. TableUndo::Record clears the name even when
                // no value changed, so an Öffnen that was cancelled does not lend its name to a
                // later edit.
                undo_->NameNext(QStringLiteral("Öffnen"));
                if (MayDiscard())
                    files->mnuFileOpen_Click();
            }); });
    connect(AddItem(file, QStringLiteral("S&chließen"), QStringLiteral("mnuFileClose")),
            &QAction::triggered, this, [this, files] { Run([=] {
                if (MayDiscard())
                    files->mnuFileClose_Click();
            }); });
    connect(AddItem(file, QStringLiteral("&Speichern"), QStringLiteral("mnuFileSave"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this, files] { Run([=] { files->mnuFileSave_Click(); }); });
    connect(AddItem(file, QStringLiteral("Speichern &unter..."), QStringLiteral("mnuFileSaveAs")),
            &QAction::triggered, this, [this, files] { Run([=] { files->mnuFileSaveAs_Click(); }); });
    file->addSeparator();
    connect(AddItem(file, QStringLiteral("&Drucken..."), QStringLiteral("mnuFilePrint"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &FrmMain::mnuFilePrint_Click);
    file->addSeparator();
    // Goes through close() so that closeEvent decides, as for the window's own close button. It is
    // not wrapped in Run, because closeEvent deals with a running command itself.
    connect(AddItem(file, QStringLiteral("&Beenden"), QStringLiteral("mnuFileExit")),
            &QAction::triggered, this, &QWidget::close);

    // addMenu appends, so this call must stay between Datei and Optionen to keep Bearbeiten in its
    // place.
    BuildEditMenu();

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Optionen"));
    options->setObjectName(QStringLiteral("mnuOptioen"));
    connect(AddItem(options, QStringLiteral("&Schnittstelle"), QStringLiteral("mnuOptioenSchnittstelle")),
            &QAction::triggered, this, [this] { ShowOptions(0); });
    connect(AddItem(options, QStringLiteral("&Regler"), QStringLiteral("mnuOptioenRegler"), QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, [this] { ShowOptions(1); });
    connect(AddItem(options, QStringLiteral("&Dateien"), QStringLiteral("mnuOptioenFiles")),
            &QAction::triggered, this, [this] { ShowOptions(2); });

    // The chooser is passed as a function and so fetched when needed, not while the menus are
    // built. Run is handed over so that these commands can take the same path as the file
    // commands.
    extras_ = std::make_unique<ExtrasMenu>(*this, engine_, [this] { return Chooser(); },
                   [this](const std::function<void()>& command) { Run(command); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddItem(help, QStringLiteral("Inf&o "), QStringLiteral("mnuHelpAbout")),
            &QAction::triggered, this, &FrmMain::ShowAbout);
}

void FrmMain::BuildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The stack keeps caption and enabled state up to date: after a step named "Öffnen" the item
    // reads "Rückgängig Öffnen", and it is disabled when nothing can be undone. Triggering it
    // leads through the step to TableUndo::Apply.
    QAction* undo = undo_->Stack().createUndoAction(edit, QStringLiteral("&Rückgängig"));
    undo->setObjectName(QStringLiteral("mnuEditUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = undo_->Stack().createRedoAction(edit, QStringLiteral("&Wiederherstellen"));
    redo->setObjectName(QStringLiteral("mnuEditRedo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addAction(undo);
    edit->addAction(redo);
}

FrmOptions* FrmMain::Options() const
{
    return options_.get();
}

void FrmMain::ShowOptions(int tab)
{
    // An open dialog only comes to the front and keeps its tab.
    if (!options_) {
        // Stored before the constructor runs, since the dialog is given the same engine_.g.
        engine_.g.OptionsTab = tab;
        options_.Reset(new FrmOptions(engine_.g, engine_.g, engine_.core, engine_.link, Chooser(), this, devices_));
        connect(options_.get(), &FrmOptions::applied, this, &FrmMain::RefreshTitle);
        options_->SetDiscardCheck([this] { return MayDiscard(); });
    }
    // show() returns at once, so the main window goes on working beside the dialog. For a dialog
    // already visible it changes nothing; raise and activateWindow then bring it to the front with
    // the keyboard focus.
    options_->show();
    options_->raise();
    options_->activateWindow();
}

void FrmMain::mnuFilePrint_Click()
{
    // Made at the first print command and kept as a member, so later commands work with the same
    // printer object and what was set in it.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    // A null result means there is no new preview to hold; the one from an earlier command then
    // stays.
    if (MDIFormPrint* shown = RunPrintCommand(this, engine_.g, engine_.frontend, *printer_))
        preview_.Reset(shown);
}

void FrmMain::ShowAbout()
{
    FrmAbout about(engine_.frontend, this);
    about.exec();
}

void FrmMain::CloseOtherWindows()
{
    // Most recently opened first; the report and choice windows are only hidden, never closed.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* window = *it;
        // close() returns false when the window refuses. It is then hidden, as a window left
        // visible would keep the program from ending with its last window.
        if (window != this && window->isVisible() && !window->close())
            window->hide();
    }
    engine_.link.ClosePort();
}

// Refuses the close while a command runs or when the person keeps the changes; only after both
// checks are other windows closed, so a cancel leaves everything open.
void FrmMain::closeEvent(QCloseEvent* event)
{
    // While a command runs, closing first ends it as a cancel; the close follows.
    if (busy_ || running_ > 0) {
        event->ignore();
        RequestStop();
        return;
    }
    // WindowsFrontend::ShowChoice asks nothing while a close is pending. Cleared before the
    // question, so that after a cancel the commands can ask again.
    closePending_ = false;
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    CloseOtherWindows();
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    const WindowGeometry geometry = CurrentGeometry();
    // Null for a minimized, maximized or full-screen window, whose size is not the normal one. The
    // pointer is to a local variable: receivers must use it during the emit and not keep it.
    emit closing(normal ? &geometry : nullptr);
    event->accept();
}

}  // namespace kembrix
