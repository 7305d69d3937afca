/*
 * Turns the records of the version table, the definition files and the address maps into table
 * entries. Each reader drops the first record as a heading, skips empty ones and returns an error
 * text, empty on success; what was stored before an error stays. Definitions must be read before
 * their address map, because the map finds entries by Ident and uses the length parsed from the
 * definition. Entry 0 of the parameter table is reserved for the NoRubrik record, and ordinary
 * parameters start at 1.
 */
#include "core/DefinitionReaders.h"

#include "core/Fields.h"
#include "core/Format.h"
#include "core/ParamType.h"
#include "core/RecordReader.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <limits>
#include <utility>

namespace kembrix {

namespace {
const QString NoRubrik = QStringLiteral("NoRubrik");
const QString Dash = QStringLiteral("-");

// Cuts or pads with blanks to exactly width characters: with width 2, "abc" becomes "ab" and "a"
// becomes "a ".
QString Fixed(QStringView text, int width)
{
    QString fixed = text.left(width).toString();
    fixed.resize(width, QLatin1Char(' '));
    return fixed;
}

// "-" stands for an empty text.
QString DashIsEmpty(QStringView text)
{
    return text == Dash ? QString() : text.toString();
}

// Empty records (blank lines, a comma before a line break) carry nothing and are passed over.
bool NextContent(RecordReader& reader, QString& record)
{
    while (reader.Next(record)) {
        if (!record.isEmpty())
            return true;
    }
    return false;
}

bool NextContentRequired(RecordReader& reader, QString& record)
{
    while (reader.NextRequired(record)) {
        if (!record.isEmpty())
            return true;
    }
    return false;
}

QStringList ContentRecordsAfterHeading(RecordReader& reader)
{
    QStringList records;
    QString record;
    // Next, not NextContent: the first record is the heading even when it is blank.
    if (!reader.Next(record))
        return records;
    while (NextContent(reader, record))
        records << record;
    return records;
}

// Values out of range stop at the limit instead of wrapping round: 40000 becomes 32767.
qint16 ToInt16(qint32 value)
{
    return static_cast<qint16>(std::clamp<qint32>(value, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

// Only the length decides; the characters are not checked for being hex digits.
bool IsAddressText(QStringView address)
{
    return address.size() == 4 || address.size() == 8;
}

// ParamCount includes entry 0, so it is also the index after the last used entry.
int UsedEntries(const ParamTable& g)
{
    return std::clamp(g.ParamCount, 0, MaxParams + 1);
}

// Laenge must already be set. Length 0 takes the address unchanged.
void SetAddress(ParamRec& p, const QString& address)
{
    p.Adr = p.Laenge == 0 ? address : HexAdd(address, p.Laenge);
}

// AssignAddress for a whole map: the entries of each Ident, found once instead of per record.
class IdentIndex {
public:
    // The index is a snapshot: build it after the definitions are stored, and change no Ident
    // while it is in use. Entries that share an Ident all get the address.
    explicit IdentIndex(ParamTable& g) : g_(g)
    {
        const int used = UsedEntries(g);
        for (int i = 0; i < used; ++i)
            entries_[g.Param[i].Ident].append(i);
    }
    void Assign(const QString& address, const QString& name)
    {
        const auto it = entries_.constFind(name);
        if (it == entries_.constEnd())
            return;
        for (int i : *it)
            SetAddress(g_.Param[i], address);
    }

private:
    ParamTable& g_;
    QHash<QString, QVector<int>> entries_;
};

qint16 LengthFromView(QStringView field9, QStringView typ)
{
    if (!field9.endsWith(QLatin1Char(']')))
        return 0;
    const qsizetype open = field9.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return 0;
    // Takes the text between the last brackets: in "x[12]" the bracket is at 1 and the size is 5,
    // so two characters from position 2 give 12.
    const qint64 count = NumberFromText(field9.mid(open + 1, field9.size() - open - 2));
    const qint64 bytes = count * ElementSize(typ.toString());
    // The product is formed in 64 bits. 20000 elements of 2 bytes make 40000, too much for qint16,
    // and count as length 0 rather than a wrapped number.
    if (bytes < std::numeric_limits<qint16>::min() || bytes > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(bytes);
}
}  // namespace

QString ReadVersionRecords(QIODevice* device, VersionTable& g)
{
    g.VersionCount = 1;
    RecordReader reader(device);
    const QStringList records = ContentRecordsAfterHeading(reader);
    // Two more than the records: entry 0 stays unused and one spare entry follows the last
    // version.
    g.VersionTab = QVector<VersionRec>(records.size() + 2);
    for (const QString& record : records) {
        const auto f = GetFieldViews(record, 5);
        VersionRec& v = g.VersionTab[g.VersionCount];
        v.VersionNr = f[0].toString();
        // Only appends, so the caller must have cleared the list, as ReInit does at level 5.
        g.ComboVN.items << v.VersionNr;
        v.AdrDatei = f[1].toString();
        v.ParamDatei = f[2].toString();
        v.Anlagearten = f[3].toString() + QLatin1Char(' ');
        v.Kennung = Fixed(f[4], 2);
        ++g.VersionCount;
    }
    return reader.ErrorString();
}

QString ReadParamRecords(QIODevice* device, ParamTable& g, bool hasAddressMap)
{
    g.ParamCount = 1;
    g.Param[0].Ident.clear();
    g.Param[0].Adr.clear();
    RecordReader reader(device);
    QString record;
    if (reader.Next(record)) {
        while (NextContent(reader, record)) {
            // A NoRubrik record is still accepted when the table is full, since it goes to entry 0
            // and takes no new place.
            if (g.ParamCount > MaxParams && GetField(record, 0) != NoRubrik) {
                return QStringLiteral("Mehr als %1 Parameter: die Datei wird nur bis zum %1. Parameter gelesen.")
                    .arg(MaxParams);
            }
            StoreParamRec(g, ParseParamLine(record, hasAddressMap));
        }
    }
    // Asked first, so that a failed read is reported as such and not as a file without parameters.
    if (reader.HasError())
        return reader.ErrorString();
    // An empty or foreign file would leave a table without parameters, and every set loaded or
    // saved with it would lose its values without a word.
    if (g.ParamCount <= 1)
        return QStringLiteral("Die Datei enthält keine Parameter.");
    return QString();
}

ParamRec ParseParamLine(const QString& record, bool hasAddressMap)
{
    QStringView help;
    const auto f = GetFieldViews(record, 12, &help);
    ParamRec p;
    p.Rubrik = f[0].toString();
    // Read before the default value, because the type decides whether field 4 is a text or a
    // number.
    p.Typ = Fixed(f[8], 8);
    p.Name = f[1].toString();
    p.Min = NumberFromText(f[2]);
    p.Max = NumberFromText(f[3]);
    if (ElementOf(p.Typ) == ElementType::Text)
        p.StdStr = f[4].toString();
    else
        p.Std = NumberFromText(f[4]);
    p.Einheit = Fixed(DashIsEmpty(f[5]), 4);
    p.NachKomma = ToInt16(NumberFromText(f[6]));
    p.Skala = ToInt16(NumberFromText(f[7]));
    // Field 9 has two meanings: with an address map it gives the length in brackets, without one
    // the address itself.
    if (hasAddressMap)
        p.Laenge = LengthFromView(f[9], p.Typ);
    else
        p.Adr = f[9].toString();
    p.Ident = f[10].toString();
    p.Anlagen = f[11].toString();
    p.Hilfetext = DashIsEmpty(help);
    return p;
}

bool StoreParamRec(ParamTable& g, ParamRec p)
{
    const bool isInstallationTypeEntry = p.Rubrik == NoRubrik;
    if (!isInstallationTypeEntry && g.ParamCount > MaxParams)
        return false;  // the table is full; nothing is written past its last entry
    // The entry keeps its value when the same definitions are read again into the same place.
    ParamRec& target = g.Param[isInstallationTypeEntry ? 0 : g.ParamCount];
    p.Wert = target.Wert;
    p.WertStr = target.WertStr;
    p.State = target.State;
    target = std::move(p);
    if (!isInstallationTypeEntry)
        ++g.ParamCount;
    return true;
}

QString ReadAddressRecords(QIODevice* device, ParamTable& g)
{
    RecordReader reader(device);
    IdentIndex index(g);
    QString record;
    if (!reader.Next(record))
        return reader.ErrorString();
    bool have = NextContent(reader, record);
    while (have) {
        const auto pair = GetFieldViews(record, 2);
        const QString name = pair[0].toString();
        const QStringView address = pair[1];
        // An address of 4 or 8 characters is assigned at once. A name of 21 or more characters
        // with an empty address leads to the next record; anything else is passed over.
        if (IsAddressText(address)) {
            index.Assign(address.toString(), name);
        } else if (name.size() > 20 && address.isEmpty()) {
            // A long name has its address on the next record, which then counts as a record
            // of its own too (when it held the address, only if more records follow).
            QString continuation;
            if (!NextContentRequired(reader, continuation))
                return reader.ErrorString();
            const QString wrapped = GetField(continuation, 0);
            const bool supplied = IsAddressText(wrapped);
            if (supplied)
                index.Assign(wrapped, name);
            // A continuation without an address may be the next ordinary entry, so it goes through
            // the loop again instead of being lost. If it held the address and was the last
            // record, the loop ends through NextContent.
            if (!supplied || !reader.AtEnd()) {
                record = continuation;
                continue;
            }
        }
        have = NextContent(reader, record);
    }
    return reader.ErrorString();
}

// Searches the whole table on each call, so it needs no index and sees the current Idents. An
// unknown name changes nothing.
void AssignAddress(ParamTable& g, const QString& address, const QString& name)
{
    const int used = UsedEntries(g);
    for (int i = 0; i < used; ++i) {
        if (g.Param[i].Ident == name)
            SetAddress(g.Param[i], address);
    }
}

qint16 LengthFromField(const QString& field9, const QString& typ)
{
    return LengthFromView(field9, typ);
}

}  // namespace kembrix
