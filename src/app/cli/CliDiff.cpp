// kembrix-cli diff A B: the two sets through the selected definitions.

#include "CliService.h"
#include "CliSelection.h"
#include "CliSupport.h"

#include "exchange/ServiceLog.h"
#include "params/FileDiff.h"
#include "shell/Engine.h"

#include <algorithm>


namespace kembrix {

int RunDiff(const CliOptions& o, Engine& engine)
{
    QVector<SetDiffRow> rows;
    if (!DiffParamFiles(engine.core, engine.files, o.args[0], o.args[1], rows))
        return 1;
    if (!o.only.isEmpty()) {
        // Matched by the rows' own names: the two loads may have switched the definitions.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const SetDiffRow& r) { return !AnyMatches(o.only, r.ident, r.group); }),
                   rows.end());
    }
    const QString& format = o.service.format;
    QString out;
    // On a terminal the lines end with LF only (a CR would be written as \x0D).
    if (format == QLatin1String("csv"))
        out = DiffAsCsv(rows).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    else if (format == QLatin1String("json"))
        out = DiffAsJson(rows, o.args[0], o.args[1], engine.g.ComboVN.SelectedText());
    else
        out = DiffAsText(rows);
    out.chop(out.endsWith(QLatin1Char('\n')) ? 1 : 0);
    PrintOut(out);

    WriteServiceLogEntry(o, DiffEntry(engine.g, o.args[0], o.args[1], int(rows.size())));
    return rows.isEmpty() ? 0 : 1;
}

}  // namespace kembrix
