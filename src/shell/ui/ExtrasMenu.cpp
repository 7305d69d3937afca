/*
 * Builds the Extras menu and carries out its entries: sending with a read-back, sending chosen
 * differences, comparing two files, exporting the set and filtering the tree. The four commands
 * start through run_, while the filter entry acts directly. Commands that talk to the device work
 * on the engine's own tables and append a service-log entry; the file comparison loads into
 * separate Globals. Read-back and comparison results end in one shared result window, held in
 * results_.
 */
#include "shell/ui/ExtrasMenu.h"

#include "core/Core.h"
#include "core/FileChooser.h"
#include "core/FileNames.h"
#include "core/Frontend.h"
#include "core/SaveFile.h"
#include "dialogs/ui/DialogResultTable.h"
#include "exchange/SendChanged.h"
#include "exchange/ServiceLog.h"
#include "exchange/ui/DialogDifferences.h"
#include "exchange/Verify.h"
#include "params/Csv.h"
#include "params/FileDiff.h"
#include "params/ParamFileCommands.h"
#include "params/SetDiff.h"
#include "params/SetExport.h"
#include "shell/Engine.h"
#include "shell/ui/ExchangeLogging.h"
#include "shell/ui/FrmMain.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace kembrix {

namespace {

// The person behind the second table a comparison of files loads into: a file of another
// version is converted into the selected one, messages go to the windows' message box.
class ComparisonFrontend : public Frontend {
public:
    ComparisonFrontend(Globals& g, Frontend& windows) : g_(g), windows_(windows) {}
    void PumpEvents() override {}
    void MessageBox(const QString& text) override { windows_.MessageBox(text); }
    // Answers a question at once with 1 instead of asking. The answer lands in the Globals given
    // to the constructor, here the scratch ones, so the Antwort of the windows stays untouched.
    void ShowChoice(const QString&, const QString&, const QString&) override { g_.Antwort = 1; }
    void SetBusy(bool) override {}

private:
    Globals& g_;
    Frontend& windows_;
};

QAction* AddItem(QMenu* menu, const QString& caption, const QString& name)
{
    QAction* action = menu->addAction(caption);
    // The object name lets findChild reach the action independently of its German caption.
    action->setObjectName(name);
    return action;
}

}  // namespace

ExtrasMenu::ExtrasMenu(FrmMain& main, Engine& engine, std::function<FileChooser*()> chooser, Runner run)
    : main_(main), engine_(engine), chooser_(std::move(chooser)), run_(std::move(run))
{
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("E&xtras"));
    menu->setObjectName(QStringLiteral("mnuExtras"));
    connect(AddItem(menu, QStringLiteral("Senden und &prüfen"), QStringLiteral("mnuExtrasSendAndVerify")),
            &QAction::triggered, this, [this] { run_([this] { SendAndVerify(); }); });
    connect(AddItem(menu, QStringLiteral("&Unterschiede senden ..."), QStringLiteral("mnuExtrasSendDifferences")),
            &QAction::triggered, this, [this] { run_([this] { SendDifferences(); }); });
    connect(AddItem(menu, QStringLiteral("Dateien &vergleichen ..."), QStringLiteral("mnuExtrasCompareFiles")),
            &QAction::triggered, this, [this] { run_([this] { CompareFiles(); }); });
    connect(AddItem(menu, QStringLiteral("&Exportieren ..."), QStringLiteral("mnuExtrasExport")),
            &QAction::triggered, this, [this] { run_([this] { Export(); }); });
    menu->addSeparator();
    QAction* only = AddItem(menu, QStringLiteral("&Nur geänderte anzeigen"), QStringLiteral("mnuExtrasOnlyChanged"));
    only->setCheckable(true);
    // Bound to toggled rather than triggered, so a setChecked from code that changes the state
    // applies the filter too.
    connect(only, &QAction::toggled, this, &ExtrasMenu::ShowOnlyChanged);
}

// Both dialog classes are complete in this file, which a unique_ptr needs in order to delete the
// dialog it holds.
ExtrasMenu::~ExtrasMenu() = default;

void ExtrasMenu::SendAndVerify()
{
    // SendAndVerifyCommand fills the entry, and it is logged before the result is looked at, so a
    // send that failed leaves its line as well.
    ServiceLogEntry entry;
    const VerifyResult v = SendAndVerifyCommand(engine_.core, engine_.exchange, engine_.link, engine_.log,
                                                WindowsDeviceText(engine_, main_.PortDevicesShown()), entry);
    AppendToServiceLog(entry);
    ShowVerifyResult(v);
}

void ExtrasMenu::ShowResults(std::unique_ptr<DialogResultTable> table)
{
    // The assignment deletes the table shown before, so at most one result window exists. It is
    // shown without waiting, and the command returns while the window is open.
    results_ = std::move(table);
    results_->show();
    results_->raise();
}

// Only a read-back that ran has a result to show; the report tells why the rest did not.
void ExtrasMenu::ShowVerifyResult(const VerifyResult& v)
{
    if (!v.sent)
        return;
    const Globals& g = engine_.g;
    QVector<QStringList> rows;
    for (const VerifyMismatch& m : v.mismatches)
        rows << QStringList{g.Param[m.index].Name, m.sent, m.read, g.Param[m.index].Einheit.trimmed()};
    // The fourth placeholder stays empty after a complete check. An aborted one reads, for
    // example, "12 Parameter geprüft, 1 abweichend, 0 nicht lesbar, Prüfung abgebrochen".
    const QString heading = QStringLiteral("%1 Parameter geprüft, %2 abweichend, %3 nicht lesbar%4")
                                .arg(v.checked)
                                .arg(v.differences)
                                .arg(v.failed)
                                .arg(v.finished ? QString() : QStringLiteral(", Prüfung abgebrochen"));
    ShowResults(std::make_unique<DialogResultTable>(
        QStringLiteral("Senden und prüfen"), heading,
        QStringList{QStringLiteral("Name"), QStringLiteral("gesendet"), QStringLiteral("gelesen"), QStringLiteral("Einheit")},
        rows, &main_));
}

// Works in two steps: the compare runs and is logged now, while the send starts later from the
// dialog's accepted signal. Rejecting the dialog therefore sends nothing, but the compare keeps
// its line in the log.
void ExtrasMenu::SendDifferences()
{
    // Has to be created before the compare, so that Finish can turn what happened during it into
    // the log entry.
    const ExchangeRecording comparing(engine_.log, engine_.exchange);
    const CommandResult compare = engine_.exchange.CompareBeforeSend();
    AppendToServiceLog(comparing.Finish(engine_.g, DryRunCommand(), WindowsDeviceText(engine_, main_.PortDevicesShown())));
    // An unfinished compare offers no list, because parameters it did not reach would be missing
    // from the differences.
    if (!compare.finished)
        return;
    const QVector<DifferenceText> rows = DifferenceTexts(engine_.g, compare.differing);
    if (rows.isEmpty()) {
        engine_.log.Add(QStringLiteral("Nichts zu senden"));
        return;
    }
    // Kept until the next list: the send runs inside its "Senden" signal.
    differences_ = std::make_unique<DialogDifferences>(rows, &main_);
    DialogDifferences* dialog = differences_.get();
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // The choice is read here and captured by value, so the send works with its own copy of
        // the indices and does not need the dialog for them.
        const QVector<int> which = dialog->Chosen();
        run_([this, which] { SendChosenDifferences(which); });
    });
    // Window-modal: nothing may change the table between what the list shows and what is sent.
    dialog->open();
}

void ExtrasMenu::SendChosenDifferences(const QVector<int>& which)
{
    ServiceLogEntry entry;
    const VerifyResult v =
        SendChosen(engine_.core, engine_.exchange, engine_.link, engine_.log, which, WindowsDeviceText(engine_, main_.PortDevicesShown()), entry);
    AppendToServiceLog(entry);
    ShowVerifyResult(v);
}

// Both files are read with the version and installation type selected on the screen, so their rows
// can be set against each other. Cancelling either file choice returns before anything is loaded
// or reported.
void ExtrasMenu::CompareFiles()
{
    const Globals& g = engine_.g;
    const QString filter = QStringLiteral("LUMAR Parameterfile (*.lpf);;Alle Dateien (*.*)");
    const QString a = chooser_()->OpenFile(QStringLiteral("Datei A"), g.Userpath, filter);
    if (a.isEmpty())
        return;
    const QString b = chooser_()->OpenFile(QStringLiteral("Datei B"), QFileInfo(a).absolutePath(), filter);
    if (b.isEmpty())
        return;
    // The files are read into a table of their own, so the one on the screen stays as it is.
    auto scratch = std::make_unique<Globals>();
    // Copied before ReInit and the two selections, so the scratch core works with the same Inipath
    // and Inifile as the engine.
    scratch->Inipath = g.Inipath;
    scratch->Inifile = g.Inifile;
    // Bound to the scratch Globals declared above it. Keep this order of declarations: files, core
    // and person are destroyed before the tables they refer to.
    ComparisonFrontend person(*scratch, engine_.frontend);
    Core core(*scratch, person);
    core.ReInit(5);
    core.SelectVersion(g.ComboVN.index);
    core.SelectInstallationType(g.ComboArt.index);
    ParamFileCommands files(core);
    QVector<SetDiffRow> rows;
    // On failure the function leaves before the report, the service log and the result window are
    // touched, so a half-read comparison shows no rows.
    if (!DiffParamFiles(core, files, a, b, rows))
        return;
    engine_.frontend.ShowReport();
    engine_.log.Add(QStringLiteral("Dateien vergleichen: A = %1, B = %2").arg(a, b));
    // Skipping empty parts keeps a closing line break in the text from adding a blank line to the
    // report.
    for (const QString& line : DiffAsText(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        engine_.log.Add(line);
    AppendToServiceLog(DiffEntry(*scratch, a, b, int(rows.size())));
    QVector<QStringList> cells;
    // Marks a side that lacks the parameter, which an empty cell could not tell apart from an
    // empty value.
    const QString missing = QStringLiteral("-");
    for (const SetDiffRow& row : rows)
        cells << QStringList{row.group, row.name, row.ident, row.inA ? row.a : missing, row.inB ? row.b : missing,
                             row.unit, DiffFindings(row)};
    // The three texts go into one arg call, which replaces them in a single pass. With chained
    // calls, a file name containing "%3" would itself be filled in. Without differences the window
    // still opens, with "Keine Unterschiede" in the heading and no rows.
    const QString heading = QStringLiteral("A = %1\nB = %2\n%3")
                                .arg(a, b, rows.isEmpty() ? QStringLiteral("Keine Unterschiede")
                                                          : QStringLiteral("%1 Unterschiede").arg(rows.size()));
    ShowResults(std::make_unique<DialogResultTable>(
        QStringLiteral("Dateien vergleichen"), heading,
        QStringList{QStringLiteral("Rubrik"), QStringLiteral("Name"), QStringLiteral("Ident"), QStringLiteral("A"),
                    QStringLiteral("B"), QStringLiteral("Einheit"), QStringLiteral("Befund")},
        cells, &main_));
}

void ExtrasMenu::Export()
{
    Globals& g = engine_.g;
    // One chooser is kept for both calls, because ChosenFilter has to refer to the SaveFile dialog
    // that was just shown.
    FileChooser* chooser = chooser_();
    const QString typed = chooser->SaveFile(QStringLiteral("Exportieren"), g.Userpath,
                                            QStringLiteral("CSV-Datei (*.csv);;JSON-Datei (*.json)"));
    // A name typed without suffix gets the one of the chosen kind (CSV unless JSON was chosen).
    const bool jsonChosen = chooser->ChosenFilter().contains(QLatin1String("*.json"));
    const QString path = WithDefaultSuffix(typed, jsonChosen ? QStringLiteral("json") : QStringLiteral("csv"));
    // Tested after the suffix step, so a cancelled dialog ends here only as long as
    // WithDefaultSuffix leaves an empty name empty.
    if (path.isEmpty())
        return;
    // The final suffix decides the format, not the chosen kind: "satz.JSON" typed under the CSV
    // filter is written as JSON, and a name ending in ".txt" gets CSV content.
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    const QByteArray bytes = json ? SetAsJson(g).toUtf8() : CsvBytes(SetAsCsv(g));
    const QString error = SaveFile(path, bytes);
    if (!error.isEmpty())
        engine_.frontend.MessageBox(Core::FileErrorText(QStringLiteral("Fehler beim schreiben von"), path, error));
}

void ExtrasMenu::ShowOnlyChanged(bool on)
{
    // Set before the refresh, so that the tree is filtered by the new state. A print list made
    // from these Globals reads the same flag, so the entry also decides which parameters are
    // printed.
    engine_.g.OnlyChangedShown = on;
    main_.RefreshTreeFilter();
}

}  // namespace kembrix
