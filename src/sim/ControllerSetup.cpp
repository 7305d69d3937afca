/*
 * Builds a simulated controller from the definition files the program itself reads. The version
 * table comes first, since the chosen version names the parameter and address files and gives the
 * command letters. Parameters then take their standard values, which a parameter file may
 * overwrite, and are placed as records in the model. Problems collect in one SetupResult passed
 * through the steps: an error leaves it without a model, a warning does not.
 */
#include "sim/ControllerSetup.h"

#include "core/Cp1252.h"
#include "core/DefinitionReaders.h"
#include "core/ParamTable.h"
#include "core/VersionTable.h"
#include "core/InputFile.h"
#include "params/ParamFile.h"
#include "sim/RecordPlacement.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kembrix::sim {

namespace {

// Definition files named in a table written on Windows may differ in case from the files.
QString FindFile(const QDir& folder, const QString& name)
{
    // The exact name wins over one that differs in case. With no match the name is returned as
    // given, so that the read error names the file the table asked for.
    if (folder.exists(name)) return folder.filePath(name);
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    }
    return folder.filePath(name);
}

// Runs a reader on the file; an error or a missing file becomes the returned description.
template <typename Reader> QString ReadFile(const QString& path, Reader reader)
{
    InputFile in = ReadInputFile(path, DefinitionFileLimit);
    if (!in.error.isEmpty()) return path + QStringLiteral(": ") + in.error;
    // The buffer works on in.bytes without copying them, so both must live until the reader
    // returns.
    QBuffer buffer(&in.bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString error = reader(&buffer);
    return error.isEmpty() ? QString() : path + QStringLiteral(": ") + error;
}

// Records count from 1 and VersionCount is one past the last: with 3, records 1 and 2 are
// searched. An empty name takes the first record; 0 means not found.
int FindVersion(const VersionTable& g, const QString& name)
{
    for (int i = 1; i < g.VersionCount && i < g.VersionTab.size(); ++i) {
        if (name.isEmpty() || g.VersionTab[i].VersionNr == name) return i;
    }
    return 0;
}

QString VersionList(const VersionTable& g)
{
    QStringList names;
    for (int i = 1; i < g.VersionCount && i < g.VersionTab.size(); ++i) names << g.VersionTab[i].VersionNr;
    return names.join(QStringLiteral(", "));
}

// Reads the version table and selects the named (or first) version; nullptr with the error.
const VersionRec* ReadVersion(VersionTable& g, const QString& path, const QString& name, SetupResult& result)
{
    // A read error is not final here: if the wanted version was read all the same, it becomes a
    // warning. Otherwise it is reported in preference to "not in the table", being the likelier
    // cause.
    const QString error = ReadFile(path, [&](QIODevice* d) { return ReadVersionRecords(d, g); });
    const int index = FindVersion(g, name);
    if (index == 0) {
        result.error =
            !error.isEmpty() ? error
            : name.isEmpty()
                ? QStringLiteral("%1 holds no version").arg(path)
                : QStringLiteral("version %1 is not in %2 (it holds: %3)").arg(name, path, VersionList(g));
        return nullptr;
    }
    if (!error.isEmpty()) result.warnings << error;
    g.VersionIdx = index;
    result.versionName = g.VersionTab[index].VersionNr;
    // Points into g.VersionTab, so the table must outlive the pointer and keep its size.
    return &g.VersionTab[index];
}

void SetDefaults(ParamTable& g)
{
    g.Param[0].Wert = 0;
    for (int i = 1; i < g.ParamCount; ++i) {
        g.Param[i].Wert = g.Param[i].Std;
        g.Param[i].WertStr = g.Param[i].StdStr;
    }
}

// Only a file that cannot be read is an error. Decoding trouble, another version name and
// unmatched records are warnings, and the records decoded are still applied.
void LoadParamFile(ParamTable& g, const QString& path, const QString& versionName, SetupResult& result)
{
    const InputFile in = ReadInputFile(path, ParamFileLimit);
    if (!in.error.isEmpty()) {
        result.error = path + QStringLiteral(": ") + in.error;
        return;
    }
    const ParamFileData data = DecodeParamFileData(in.bytes);
    if (!data.error.isEmpty()) result.warnings << path + QStringLiteral(": ") + data.error;
    if (data.version != versionName) {
        result.warnings << QStringLiteral("%1 was made for version %2; its values are matched by Ident")
                               .arg(path, data.version);
    }
    g.NodeChecked.fill(true);
    const QStringList unmatched = ApplyParamRecords(g, data);
    // The count covers all unmatched records, the list at most ten: 25 give "25 records" and the
    // first ten names.
    if (!unmatched.isEmpty()) {
        result.warnings << QStringLiteral("%1: %2 records match no parameter (%3)")
                               .arg(path)
                               .arg(unmatched.size())
                               .arg(unmatched.mid(0, 10).join(QStringLiteral(", ")));
    }
}

bool ReadDefinitions(ParamTable& g, const QDir& folder, const VersionRec& v, SetupResult& result)
{
    // A "-" in place of the address file means there is none; the parameter reader is told so, and
    // the second read is left out.
    const bool hasMap = v.AdrDatei != QLatin1String("-");
    const QString defs = ReadFile(FindFile(folder, v.ParamDatei),
                                  [&](QIODevice* d) { return ReadParamRecords(d, g, hasMap); });
    if (!defs.isEmpty()) result.warnings << defs;
    if (hasMap) {
        const QString map =
            ReadFile(FindFile(folder, v.AdrDatei), [&](QIODevice* d) { return ReadAddressRecords(d, g); });
        if (!map.isEmpty()) result.warnings << map;
    }
    // Entry 0 is apart from the numbered parameters, so a count of 1 means none were read; an
    // address in entry 0 alone is still enough.
    return g.ParamCount > 1 || !g.Param[0].Adr.isEmpty();
}

}  // namespace

// "ABC-012.3" has its dash within the first four characters: the head is "ABC-", 12 * 10 + 3 = 123
// is hex 7B, and the result "ABC-007B". "ABCD-012.3" drops the dash and gives "ABCD007B". The
// largest number, 999.9, becomes 270F and still fits four digits. Other forms give nullopt.
std::optional<QByteArray> VersionAnswerData(const QString& versionName)
{
    // The program appends "-" to a head that does not end in one, then digits "DDD.D".
    const bool dashInHead = versionName.size() >= 4 && versionName[3] == QLatin1Char('-');
    const bool dashAppended = !dashInHead && versionName.size() >= 5 && versionName[4] == QLatin1Char('-');
    if (!dashInHead && !dashAppended) return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("^([0-9]{3})\\.([0-9])$"));
    const auto match = digits.match(versionName.mid(dashInHead ? 4 : 5));
    if (!match.hasMatch()) return std::nullopt;
    const int number = match.captured(1).toInt() * 10 + match.captured(2).toInt();
    const QByteArray hex = QByteArray::number(number, 16).toUpper().rightJustified(4, '0');
    return ToCp1252(versionName.left(4)) + hex;
}

SetupResult BuildController(const SetupOptions& options)
{
    SetupResult result;
    VersionTable versions;
    auto g = std::make_unique<ParamTable>();  // the table is large: not on the stack
    const QFileInfo ini(options.iniPath);
    const VersionRec* v = ReadVersion(versions, ini.filePath(), options.version, result);
    const auto data = v ? VersionAnswerData(v->VersionNr) : std::nullopt;
    if (v && !data) {
        result.error = QStringLiteral("version name %1 cannot be told by a controller (form ABC-012.3)")
                           .arg(v->VersionNr);
    }
    // Covers both failures: no version found, with the error set by ReadVersion, and a name that
    // cannot be encoded.
    if (!data) return result;
    if (!ReadDefinitions(*g, ini.absoluteDir(), *v, result))
        result.warnings << QStringLiteral("no parameters were read");
    // Must follow the definitions, which supply the standard values, and precede the parameter
    // file, so that parameters missing from the file keep their standard.
    SetDefaults(*g);
    if (!options.loadFile.isEmpty()) LoadParamFile(*g, options.loadFile, v->VersionNr, result);
    if (!result.error.isEmpty()) return result;

    // Padded to two characters so that both letters can be indexed: a Kennung of "W" gives 'W' and
    // a space.
    const QByteArray letters = ToCp1252(v->Kennung.leftJustified(2, QLatin1Char(' ')));
    result.model = std::make_unique<ControllerModel>(options.address, letters[0], letters[1], *data);
    for (int i = 1; i < g->ParamCount; ++i) PlaceParam(*result.model, g->Param[i]);
    // Entry 0 is placed separately from the loop. options.art wins when given; otherwise the value
    // is the one from the parameter file, or 0 from SetDefaults.
    PlaceInstallationType(*result.model, g->Param[0].Adr, options.art.value_or(g->Param[0].Wert));
    return result;
}

}  // namespace kembrix::sim
