/*
 * Adds a save entry to the standard context menu of a text box and writes the report log, not the
 * box's own text, to the file the person picks. Each request for the menu builds a fresh one, and
 * its entry runs SaveAs.
 */
#include "dialogs/ui/ReportSaveMenu.h"

#include "core/FileNames.h"
#include "core/SaveFile.h"
#include "core/ui/QtFileChooser.h"
#include "link/ReportLog.h"

#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace kembrix {

ReportSaveMenu::ReportSaveMenu(QPlainTextEdit& box, const ReportLog& log)
    : QObject(&box), box_(box), log_(log), system_(new QtFileChooser(&box))
{
    // customContextMenuRequested is emitted only under this policy, which also keeps the box from
    // showing its built-in menu.
    box_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = BuildMenu();
        menu->exec(box_.mapToGlobal(at));
        delete menu;
    });
}

ReportSaveMenu::~ReportSaveMenu()
{
    delete system_;
}

QMenu* ReportSaveMenu::BuildMenu()
{
    QMenu* menu = box_.createStandardContextMenu();
    menu->addSeparator();
    QAction* save = menu->addAction(QStringLiteral("Speichern unter ..."));
    save->setObjectName(QStringLiteral("mnuReportSaveAs"));
    connect(save, &QAction::triggered, this, [this] { SaveAs(); });
    return menu;
}

bool ReportSaveMenu::SaveAs()
{
    FileChooser* chooser = chooser_ ? chooser_ : system_;
    // A name typed without suffix is saved as a text file, as the first filter says.
    const QString path = WithDefaultSuffix(
        chooser->SaveFile(QStringLiteral("Speichern unter"), QString(), QStringLiteral("Textdatei (*.txt);;Alle Dateien (*.*)")),
        QStringLiteral("txt"));
    if (path.isEmpty())
        return false;
    // The log is read after the file dialog has closed, so lines added meanwhile are saved too. An
    // empty error text means success.
    const QString error = SaveFile(path, log_.Text().toUtf8());
    if (error.isEmpty())
        return true;
    QMessageBox::warning(&box_, QStringLiteral("KEMBRIX"),
                         QStringLiteral("Fehler beim schreiben von\r\n%1\r\n%2\r\n").arg(path, error));
    return false;
}

}  // namespace kembrix
