// kembrix-cli diff A B: the two sets through the selected definitions.

#include "CliService.h"
#include "CliSupport.h"

#include "core/Engine.h"
#include "exchange/ServiceLog.h"
#include "params/ParamFile.h"
#include "params/SetDiff.h"

#include <QFile>
#include <QFileInfo>

namespace kembrix {

namespace {

// Loads the file as Open does and takes what it holds, by identifier.
bool TakeSet(Engine& engine, const QString& path, QVector<SetEntry>& set)
{
    if (!OpenParamFile(engine, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    set = SnapshotOfFile(engine.g, ReadParamFileData(&file));
    return true;
}

}  // namespace

int RunDiff(const CliOptions& o, Engine& engine)
{
    QVector<SetEntry> a, b;
    if (!TakeSet(engine, o.args[0], a))
        return 1;
    // A parameter B does not hold must not show A's value.
    engine.core.SetAllDefaults();
    if (!TakeSet(engine, o.args[1], b))
        return 1;
    const QVector<SetDiffRow> rows = DiffSets(a, b);
    const QString& format = o.service.format;
    QString out;
    if (format == QLatin1String("csv"))
        out = DiffAsCsv(rows);
    else if (format == QLatin1String("json"))
        out = DiffAsJson(rows, o.args[0], o.args[1], engine.g.ComboVN.SelectedText());
    else
        out = DiffAsText(rows);
    out.chop(out.endsWith(QLatin1Char('\n')) ? 1 : 0);
    PrintOut(out);

    ServiceLogEntry entry = ExchangeEntry(engine.g, QStringLiteral("diff"), QString());
    entry.address = -1;
    entry.version = engine.g.ComboVN.SelectedText();
    entry.different = int(rows.size());
    entry.result = rows.isEmpty() ? QStringLiteral("Keine Unterschiede") : QStringLiteral("%1 Unterschiede").arg(rows.size());
    entry.file = QFileInfo(o.args[0]).absoluteFilePath() + QStringLiteral(" | ") + QFileInfo(o.args[1]).absoluteFilePath();
    WriteServiceLogEntry(o, entry);
    return rows.isEmpty() ? 0 : 1;
}

}  // namespace kembrix
