/*
 * Checks one version's definition file and its address map, and collects the problems as messages
 * in a ProblemList. CheckVersionFiles starts a VersionCheck, whose Run first checks each
 * definition record by itself and gathers them in defs_, then compares them with each other. The
 * map fills in the addresses in defs_, so it has to be read before the address and overlap checks.
 * A problem found does not stop the later checks, except that an unreadable definition file ends
 * the run.
 */
#include "core/VersionCheck.h"

#include "core/DefinitionReaders.h"
#include "core/Fields.h"
#include "core/Format.h"
#include "core/InputFile.h"
#include "core/LineRecords.h"
#include "core/ParamType.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <limits>

namespace kembrix {

namespace {


const QString NoRubrik = QStringLiteral("NoRubrik");
constexpr int DefinitionFields = 13;


bool IsNumberText(const QString& text)
{
    // Accepts "5", "5.", "-3.2", ".5" and "&H1F"; a blank, a decimal comma, an exponent or a sign
    // before "&H" makes the text no number.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?(\\d+\\.?\\d*|\\.\\d+)|&[Hh][0-9A-Fa-f]+)$"));
    return number.match(text).hasMatch();
}

bool IsHexAddress(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    return (text.size() == 4 || text.size() == 8) && hex.match(text).hasMatch();
}

// A parsed record with its line for the messages; Assign later overwrites rec.Adr when the map
// names it.
struct Definition {
    int line = 0;
    ParamRec rec;
};

// One version: its definition file read record by record, then its address map.
class VersionCheck {
public:
    VersionCheck(ProblemList& out, const QString& folder, const VersionRec& v, const QString& table, int tableLine)
        : out_(out), folder_(folder), v_(v), table_(table), tableLine_(tableLine)
    {
    }

    void Run()
    {
        // Must be set before the records are read, because ParseParamLine is told whether a map
        // exists.
        mapped_ = v_.AdrDatei != QLatin1String("-");
        // The names are simply joined, so folder_ has to end with a separator.
        defPath_ = folder_ + v_.ParamDatei;
        QByteArray bytes;
        if (!Load(defPath_, QStringLiteral("Definitionsdatei"), bytes))
            return;
        for (const LineRecord& r : ReadLineRecords(bytes))
            CheckRecord(r);
        CheckDuplicates();
        if (mapped_)
            CheckMap();
        // Runs even if the map could not be opened; a parameter whose address is still empty is
        // then reported as well.
        CheckAddresses();
        CheckOverlaps();
    }

private:
    bool Load(const QString& path, const QString& what, QByteArray& bytes)
    {
        InputFile in = ReadInputFile(path, DefinitionFileLimit);
        if (!in.error.isEmpty()) {
            // Reported on the version table's line, since that is where the file is named.
            out_.Add(table_, tableLine_, QStringLiteral("%1 %2 kann nicht geöffnet werden: %3").arg(what, path, in.error));
            return false;
        }
        bytes = std::move(in.bytes);
        return true;
    }

    void Problem(int line, const QString& message) { out_.Add(defPath_, line, message); }

    void CheckRecord(const LineRecord& r)
    {
        // With 12 fields the record is reported but still checked. With 11 it is dropped from
        // defs_, so a map entry for it can then count as unused.
        const int fields = FieldCount(r.text, DefinitionFields);
        if (fields < DefinitionFields) {
            Problem(r.line, QStringLiteral("Datensatz unvollständig: %1 von %2 Feldern")
                                .arg(fields).arg(DefinitionFields));
            // Without its help text the record is whole enough for every other check.
            if (fields < DefinitionFields - 1)
                return;
        }
        const ParamRec p = ParseParamLine(r.text, mapped_);
        // Stored before the type check, so a record of unknown type still takes part in the
        // duplicate and map checks.
        defs_ << Definition{r.line, p};
        CheckType(r, p);
    }

    void CheckType(const LineRecord& r, const ParamRec& p)
    {
        const ElementType type = ElementOf(p.Typ);
        const bool text = type == ElementType::Text;
        if (type == ElementType::None) {
            Problem(r.line, QStringLiteral("unbekannter Typ \"%1\"").arg(p.Typ.trimmed()));
            return;
        }
        // Indexed by field number; the empty names belong to fields that the loop below does not
        // visit.
        static const char* const Names[] = {"", "", "Min", "Max", "Std", "", "NachKomma", "Skala"};
        for (int n : {2, 3, 4, 6, 7}) {
            // The default of a text parameter is itself a text, so it need not be a number.
            if (n == 4 && text)
                continue;
            // Looks at the field as written, because the parsed number no longer shows what text
            // it came from.
            const QString f = GetField(r.text, n);
            if (!IsNumberText(f))
                Problem(r.line, QStringLiteral("Feld %1 ist keine Zahl: \"%2\"").arg(QLatin1String(Names[n]), f));
        }
        if (text) {
            if (TextLength(p.Typ) == 0)
                Problem(r.line, QStringLiteral("Typ \"%1\" nennt keine Textlänge").arg(p.Typ.trimmed()));
            return;
        }
        // NachKomma 4 with Skala 5 makes 9 and passes; 4 with 6 is reported.
        if (p.NachKomma < 0 || p.NachKomma > 4 || p.Skala < 0 || p.NachKomma + p.Skala > 9)
            Problem(r.line, QStringLiteral("NachKomma %1 / Skala %2 außerhalb des Bereichs "
                                           "(NachKomma 0..4, Skala ab 0, zusammen höchstens 9)")
                                .arg(p.NachKomma).arg(p.Skala));
        // Std is compared only when the limits are in order: with Min 10 and Max 5 no Std could
        // fit, and a second message would add nothing.
        if (p.Min > p.Max)
            Problem(r.line, QStringLiteral("Min %1 größer als Max %2").arg(p.Min).arg(p.Max));
        else if (p.Std < p.Min || p.Std > p.Max)
            Problem(r.line, QStringLiteral("Std %1 außerhalb von Min %2 .. Max %3").arg(p.Std).arg(p.Min).arg(p.Max));
        CheckTypeRange(r, p, type);
    }

    void CheckTypeRange(const LineRecord& r, const ParamRec& p, ElementType type)
    {
        // Std needs no test here: if both limits fit the type, so does a value between them, and
        // one outside them has been reported already.
        const ValueRange range = RangeOf(type);
        for (const qint32 v : {p.Min, p.Max}) {
            if (v < range.lo || v > range.hi) {
                Problem(r.line, QStringLiteral("Grenze %1 passt nicht in den Typ %2").arg(v).arg(p.Typ.trimmed()));
                return;
            }
        }
    }

    void CheckDuplicates()
    {
        QHash<QString, int> first;
        for (const Definition& d : defs_) {
            if (first.contains(d.rec.Ident))
                Problem(d.line, QStringLiteral("Ident \"%1\" doppelt (zuerst in Zeile %2)")
                                    .arg(d.rec.Ident).arg(first.value(d.rec.Ident)));
            else
                first.insert(d.rec.Ident, d.line);
        }
    }

    void Assign(const QString& address, const QString& name, const QString& mapPath, int line)
    {
        bool used = false;
        // Goes through the whole list without stopping, since several definitions may have the
        // same Ident. If the map repeats a name, the later entry wins.
        for (Definition& d : defs_) {
            if (d.rec.Ident != name)
                continue;
            used = true;
            // A Laenge other than 0 is added to the mapped address as an offset.
            d.rec.Adr = d.rec.Laenge == 0 ? address : HexAdd(address, d.rec.Laenge);
        }
        if (!used)
            out_.Add(mapPath, line, QStringLiteral("Eintrag \"%1\" wird von keinem Parameter benutzt").arg(name));
    }

    void CheckMap()
    {
        const QString path = folder_ + v_.AdrDatei;
        QByteArray bytes;
        if (!Load(path, QStringLiteral("Adressdatei"), bytes))
            return;
        const QVector<LineRecord> records = ReadLineRecords(bytes);
        for (int k = 0; k < records.size(); ++k) {
            const LineRecord& r = records[k];
            const QString name = GetField(r.text, 0);
            const QString address = GetField(r.text, 1);
            // The length alone decides that this is a complete entry. One with wrong digits is
            // reported and still assigned, so its name is also checked for use.
            if (address.size() == 4 || address.size() == 8) {
                if (!IsHexAddress(address))
                    out_.Add(path, r.line, QStringLiteral("Adresse \"%1\" ist nicht hexadezimal").arg(address));
                Assign(address, name, path, r.line);
            } else if (name.size() > 20 && address.isEmpty()) {
                // A long name may carry its address on the next record.
                const QString next = k + 1 < records.size() ? GetField(records[k + 1].text, 0) : QString();
                if (k + 1 >= records.size())
                    out_.Add(path, r.line, QStringLiteral("Adresse zu \"%1\" fehlt: die Datei endet").arg(name));
                else if (!IsHexAddress(next))
                    out_.Add(path, records[k + 1].line,
                             QStringLiteral("\"%1\" ist keine Adresse zu \"%2\"").arg(next, name));
                else
                    Assign(next, name, path, r.line);
                // The next record was read as the address, so it is skipped even when it was not
                // one; otherwise it would be judged again as an entry of its own.
                ++k;
            } else {
                out_.Add(path, r.line, QStringLiteral("Adresse \"%1\" hat nicht 4 oder 8 Zeichen: der Eintrag "
                                                      "wird übergangen").arg(address));
            }
        }
    }

    void CheckAddresses()
    {
        for (const Definition& d : defs_) {
            // An unknown type was reported by CheckType, so its address is left alone; the
            // installation type is checked regardless.
            if (ElementOf(d.rec.Typ) != ElementType::None) {
                // An empty address means a missing map entry only if there is a map; without one
                // it falls through to the hex check.
                if (d.rec.Adr.isEmpty() && mapped_)
                    Problem(d.line, QStringLiteral("\"%1\" hat keine Adresse in %2").arg(d.rec.Ident, v_.AdrDatei));
                else if (!IsHexAddress(d.rec.Adr))
                    Problem(d.line, QStringLiteral("Adresse \"%1\" ist keine Hex-Zahl mit 4 oder 8 Stellen").arg(d.rec.Adr));
            }
            if (!Shown(d.rec))
                Problem(d.line, QStringLiteral("\"%1\" gehört zu keiner Anlageart von %2").arg(d.rec.Ident, v_.VersionNr));
        }
    }

    bool Shown(const ParamRec& p) const
    {
        // Parameters under this heading need not belong to an installation type.
        if (p.Rubrik == NoRubrik)
            return true;
        // The names end with a blank, so a plain split would give an empty last part, which is
        // contained in any text and would make the check pass every time.
        for (const QString& art : v_.Anlagearten.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (p.Anlagen.contains(art))
                return true;
        }
        return false;
    }

    // The 16-bit records a parameter occupies, by number (a char's odd address names the
    // record below it), with the part it takes.
    static QVector<QPair<qint64, RecordPart>> RecordNumbers(const ParamRec& p)
    {
        QVector<QPair<qint64, RecordPart>> out;
        // An address that is not valid takes no part in the overlap check.
        if (!IsHexAddress(p.Adr))
            return out;
        // For the lower part the last bit is cleared: hex 1001 becomes 1000, the record that the
        // other byte at 1000 uses too. Other parts keep their address.
        for (const ParamRecord& r : RecordsOf(p.Typ, p.Adr))
            out.append({qint64(HexToDbl(r.adr)) & ~qint64(r.part == RecordPart::Lower ? 1 : 0), r.part});
        return out;
    }

    void CheckOverlaps()
    {
        // Sorted by record number, so overlaps are reported from the lowest record up. The
        // pointers lead into defs_, which must not change from here on.
        QMap<qint64, QVector<QPair<RecordPart, const Definition*>>> users;
        for (const Definition& d : defs_) {
            for (const auto& [record, part] : RecordNumbers(d.rec))
                users[record].append({part, &d});
        }
        QSet<QPair<const Definition*, const Definition*>> told;
        for (auto it = users.cbegin(); it != users.cend(); ++it) {
            const auto& list = it.value();
            for (int i = 0; i < list.size(); ++i) {
                // j stays below i, so each two users meet once; as the lists follow file order,
                // the message goes to the later definition and names the earlier one.
                for (int j = 0; j < i; ++j) {
                    // Two single bytes share a record without conflict if they take different
                    // halves; a whole record conflicts with any other user.
                    const bool bytesApart = list[i].first != RecordPart::Whole && list[j].first != RecordPart::Whole
                                            && list[i].first != list[j].first;
                    const auto pair = qMakePair(list[j].second, list[i].second);
                    // Parameters that share several records are reported once, for the first of
                    // them.
                    if (bytesApart || list[i].second == list[j].second || told.contains(pair))
                        continue;
                    told.insert(pair);
                    Problem(list[i].second->line,
                            QStringLiteral("\"%1\" überschneidet sich mit \"%2\" (Zeile %3) im Datensatz %4")
                                .arg(list[i].second->rec.Ident, list[j].second->rec.Ident)
                                .arg(list[j].second->line)
                                .arg(ToHex(double(it.key()), 4)));
                }
            }
        }
    }

    ProblemList& out_;
    QString folder_;
    // A reference: the version record must outlive the check, as it does within the one call of
    // CheckVersionFiles.
    const VersionRec& v_;
    QString table_;
    int tableLine_;
    bool mapped_ = false;
    QString defPath_;
    QVector<Definition> defs_;
};

}  // namespace

void ProblemList::Add(const QString& file, int line, const QString& message)
{
    const DefinitionProblem p{file, line, message};
    // The finished text serves as the key, so two problems are the same when they read the same;
    // problems keeps the order in which they were found.
    const QString text = ProblemText(p);
    if (!seen.contains(text)) {
        seen.insert(text);
        problems << p;
    }
}

int FieldCount(const QString& record, int upTo)
{
    for (int n = 0; n < upTo; ++n) {
        // The first empty field counts as the end: with fields 0 to 2 filled the result is 3.
        // Fields from upTo on are not looked at.
        if (GetField(record, n).isEmpty())
            return n;
    }
    return upTo;
}

void CheckVersionFiles(ProblemList& out, const QString& folder, const VersionRec& version, const QString& table,
                       int tableLine)
{
    VersionCheck(out, folder, version, table, tableLine).Run();
}

}  // namespace kembrix
