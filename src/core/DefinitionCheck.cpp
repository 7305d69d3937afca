/*
 * Checks the version table record by record and collects the problems instead of stopping at the
 * first. Only a table that cannot be read ends the check early. A complete record goes on to
 * CheckVersionFiles, which shares the problem list.
 */
#include "core/DefinitionCheck.h"

#include "core/Fields.h"
#include "core/InputFile.h"
#include "core/LineRecords.h"
#include "core/VersionCheck.h"

#include <QHash>

namespace kembrix {

namespace {
constexpr int VersionFields = 5;
}  // namespace

QString ProblemText(const DefinitionProblem& p)
{
    return QStringLiteral("%1:%2: %3").arg(p.file).arg(p.line).arg(p.message);
}

QVector<DefinitionProblem> CheckDefinitions(const QString& folder, const QString& tableFile)
{
    ProblemList out;
    const QString table = folder + tableFile;
    const InputFile in = ReadInputFile(table, DefinitionFileLimit);
    if (!in.error.isEmpty()) {
        out.Add(table, 1, QStringLiteral("kann nicht geöffnet werden: ") + in.error);
        return out.problems;
    }
    const QVector<LineRecord> records = ReadLineRecords(in.bytes);
    if (records.isEmpty())
        out.Add(table, 1, QStringLiteral("die Versionstabelle nennt keine Version"));
    QHash<QString, int> names;
    for (const LineRecord& r : records) {
        const int fields = FieldCount(r.text, VersionFields);
        if (fields < VersionFields) {
            out.Add(table, r.line, QStringLiteral("Datensatz unvollständig: %1 von %2 Feldern").arg(fields).arg(VersionFields));
            // The installation types are the fourth field, so a record with three fields gets both
            // messages, one with four only the first.
            if (fields < 4)
                out.Add(table, r.line, QStringLiteral("Version \"%1\" nennt keine Anlageart").arg(GetField(r.text, 0)));
            continue;
        }
        // The blank after the installation types matches what ReadVersionRecords stores.
        VersionRec v{GetField(r.text, 0), GetField(r.text, 1), GetField(r.text, 2), GetField(r.text, 3) + QLatin1Char(' '),
                     GetField(r.text, 4)};
        if (names.contains(v.VersionNr))
            out.Add(table, r.line, QStringLiteral("Version \"%1\" doppelt (zuerst in Zeile %2)").arg(v.VersionNr).arg(names[v.VersionNr]));
        names.insert(v.VersionNr, r.line);
        // Tested at its original length, because ReadVersionRecords pads or cuts it to two
        // characters without a message.
        if (v.Kennung.size() != 2)
            out.Add(table, r.line, QStringLiteral("Kennung \"%1\" hat nicht zwei Zeichen").arg(v.Kennung));
        CheckVersionFiles(out, folder, v, table, r.line);
    }
    return out.problems;
}

}  // namespace kembrix
