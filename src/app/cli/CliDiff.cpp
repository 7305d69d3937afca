// kembrix-cli diff A B: the two sets through the selected definitions.

#include "CliOutputs.h"
#include "CliService.h"
#include "CliSelection.h"
#include "CliSupport.h"

#include "TerminalText.h"

#include "core/InputFile.h"
#include "exchange/ServiceLog.h"
#include "params/Csv.h"
#include "params/FileDiff.h"
#include "params/ParamFile.h"
#include "shell/Engine.h"

#include <algorithm>
#include <cstdio>

namespace kembrix {

namespace {
// The CSV as export writes it (byte-order mark, CR LF), the control characters of its fields
// still written as \xNN. Windows' C runtime makes each LF of standard output CR LF itself.
void WriteCsvOut(const QString& csv)
{
#if defined(Q_OS_WIN)
    const QByteArray lineEnd("\n");
#else
    const QByteArray lineEnd("\r\n");
#endif
    QStringList lines = csv.split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last line end
    // (A CR LF within a quoted field is kept as a line end too: harmless on a terminal.)
    QByteArray bytes = CsvBytes(QString());
    for (const QString& line : lines)
        bytes += TerminalBytes(line) + lineEnd;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// A or B; "-" is standard input, read whole (bounded as a parameter file is).
bool TakeSide(const QString& arg, DiffSide& side)
{
    side.name = arg;
    if (arg != StandardStream)
        return true;
    const InputFile in = ReadStandardInput(ParamFileLimit);
    if (!in.error.isEmpty()) {
        PrintErr(arg + QStringLiteral(": ") + in.error);
        return false;
    }
    side.name = QStringLiteral("Standardeingabe");
    side.bytes = in.bytes;
    return true;
}
}  // namespace

int RunDiff(const CliOptions& o, Engine& engine)
{
    DiffSide a, b;
    if (!TakeSide(o.args[0], a) || !TakeSide(o.args[1], b))
        return 1;
    QVector<SetDiffRow> rows;
    if (!DiffParamSets(engine.core, engine.files, a, b, rows))
        return 1;
    if (!o.only.isEmpty()) {
        // Matched by the rows' own names: the two loads may have switched the definitions.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const SetDiffRow& r) { return !AnyMatches(o.only, r.ident, r.group); }),
                   rows.end());
    }
    const QString& format = o.service.format;
    QString out;
    if (format == QLatin1String("csv"))
        WriteCsvOut(DiffAsCsv(rows));
    else if (format == QLatin1String("json"))
        out = DiffAsJson(rows, o.args[0], o.args[1], engine.g.ComboVN.SelectedText());
    else
        out = DiffAsText(rows);
    out.chop(out.endsWith(QLatin1Char('\n')) ? 1 : 0);
    if (format != QLatin1String("csv"))
        PrintOut(out);

    WriteServiceLogEntry(o, DiffEntry(engine.g, o.args[0], o.args[1], int(rows.size())));
    return rows.isEmpty() ? 0 : 1;
}

}  // namespace kembrix
