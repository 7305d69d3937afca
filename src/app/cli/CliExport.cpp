// kembrix-cli export FILE --csv OUT | --json OUT | --xlsx OUT, and import IN.csv OUT.lpf.

#include "CliOutputs.h"
#include "CliService.h"
#include "CliSupport.h"

#include "ExitStatus.h"
#include "XlsxFile.h"

#include "core/Format.h"
#include "core/InputFile.h"
#include "core/SaveFile.h"
#include "core/ValueStates.h"
#include "params/Csv.h"
#include "params/ParamFile.h"
#include "params/SetExport.h"
#include "params/SetImport.h"
#include "shell/Engine.h"


namespace kembrix {

namespace {
// The version a parameter file was made for, when it can be read; empty otherwise (the load
// reports why).
QString FileVersion(const QString& path)
{
    const InputFile in = ReadInputFile(path, ParamFileLimit);
    return in.error.isEmpty() ? DecodeParamFileData(in.bytes).version : QString();
}
}  // namespace

int RunExport(const CliOptions& o, Engine& engine)
{
    // A set shown through another version's definitions would fill the rows that version adds
    // with stand-ins: that conversion must be asked for.
    const QString version = FileVersion(o.args[0]);
    if (o.version.isEmpty() && engine.g.ComboVN.items.contains(version)
        && version != engine.g.ComboVN.SelectedText()) {
        PrintErr(QStringLiteral("export: %1 ist ein Satz der Version %2; --version %2 angeben (oder --version %3, um ihn umzuwandeln)")
                     .arg(o.args[0], version, engine.g.ComboVN.SelectedText()));
        return ExitUsage;
    }
    if (!o.service.xlsx.isEmpty() && !XlsxBuiltIn()) {
        PrintErr(QStringLiteral("export --xlsx: dieses kembrix-cli ist ohne libxlsxwriter gebaut; --csv OUT geht"));
        return ExitUsage;
    }
    if (!OpenSelected(o, engine, o.args[0]))
        return 1;
    const ExportedEntries which = o.only.isEmpty() ? ExportedEntries::All : ExportedEntries::Checked;
    QString out;
    QString error;
    if (!o.service.xlsx.isEmpty()) {
        out = o.service.xlsx;
        error = SaveSheetAsXlsx(out, SetAsSheet(engine.g, which));
    } else {
        const bool csv = !o.service.csv.isEmpty();
        out = csv ? o.service.csv : o.service.json;
        const QByteArray bytes = csv ? CsvBytes(SetAsCsv(engine.g, which)) : SetAsJson(engine.g, which).toUtf8();
        error = out == StandardStream ? WriteStandardOutput(bytes) : SaveFile(out, bytes);
    }
    if (!error.isEmpty()) {
        PrintErr(out + QStringLiteral(": ") + error);
        return 1;
    }
    return 0;
}

namespace {
// The largest CSV that describes a set: a row per table entry, each far below this (a row
// holds one definition record's texts and a few numbers), and the two heading lines. A larger
// file is refused before it is split into rows.
constexpr qint64 CsvRowLimit = 8 * 1024;
constexpr qint64 CsvImportLimit = (MaxParams + 3) * CsvRowLimit;

// The version and installation type the CSV names, unless the command line chose them.
void SelectOrigin(const CliOptions& o, Engine& engine, const ImportOrigin& origin)
{
    Globals& g = engine.g;
    // A name missing from the list leaves the selection alone, since indexOf would give -1 for it.
    if (o.version.isEmpty() && g.ComboVN.items.contains(origin.version))
        engine.core.SelectVersion(int(g.ComboVN.items.indexOf(origin.version)));
    if (o.art.isEmpty() && g.ComboArt.items.contains(origin.art))
        engine.core.SelectInstallationType(int(g.ComboArt.items.indexOf(origin.art)));
}
}  // namespace

int RunImport(const CliOptions& o, Engine& engine)
{
    const QString& in = o.args[0];
    const InputFile file = in == StandardStream ? ReadStandardInput(CsvImportLimit) : ReadInputFile(in, CsvImportLimit);
    if (!file.error.isEmpty()) {
        PrintErr(in + QStringLiteral(": ") + file.error);
        return 1;
    }
    const CsvTable table = ParseCsv(file.bytes);
    if (!table.error.isEmpty()) {
        PrintErr(QStringLiteral("%1:%2: %3").arg(in).arg(table.errorLine).arg(table.error));
        return 1;
    }
    SelectOrigin(o, engine, ReadImportOrigin(table));
    const QVector<ImportProblem> problems = ImportSet(engine.g, table);
    for (const ImportProblem& p : problems)
        PrintErr(QStringLiteral("%1:%2: %3").arg(in).arg(p.line).arg(p.message));
    if (!problems.isEmpty()) {
        PrintErr(QStringLiteral("Nichts geschrieben: %1").arg(CountedText(int(problems.size()), QStringLiteral("fehlerhafte Zeile"), QStringLiteral("fehlerhafte Zeilen"))));
        return 1;
    }
    // The file holds exactly the rows given; --complete demands a row for every parameter.
    const qsizetype missing = UnknownEntries(engine.g).size();
    if (missing > 0) {
        const QString text = QStringLiteral("%1 Parameter nicht in der Datei").arg(missing);
        PrintErr(o.service.complete ? QStringLiteral("Nichts geschrieben: ") + text : text);
        if (o.service.complete)
            return 1;
    }
    return SaveParamFileAs(engine, o.args[1]) ? 0 : 1;
}

}  // namespace kembrix
