/*
 * Compares two sets of parameter values and prints the result as text, CSV or JSON. SnapshotOfFile
 * copies a file's entries out of the table, so it must run after that file was applied and before
 * another load overwrites the values. DiffSets pairs two snapshots by ident and keeps the rows
 * with a finding, RowFor fills each row, and the output functions only format finished rows.
 */
#include "params/SetDiff.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "params/Csv.h"
#include "params/ParamValues.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kembrix {

namespace {

QString TrimmedKey(const QByteArray& key)
{
    return DisplayText(FromCp1252(key));
}

// Without a definition there is no NachKomma or Skala to apply, so an unknown number shows as its
// raw integer: 215 stays "215", not "21.5".
QString Shown(const SetEntry& e)
{
    if (e.known)
        return DisplayValue(e.rec);
    return IsTextParam(e.rec) ? DisplayText(e.rec.WertStr) : QString::number(e.rec.Wert);
}

// One text side is enough to compare as text. Numbers compare unscaled, so two values that look
// alike after Skala cuts digits still differ.
bool SameValue(const SetEntry& a, const SetEntry& b)
{
    if (IsTextParam(a.rec) || IsTextParam(b.rec))
        return DisplayText(a.rec.WertStr) == DisplayText(b.rec.WertStr);
    return a.rec.Wert == b.rec.Wert;
}

// An unknown entry's Min and Max were not filled from a definition, so testing them would say
// nothing.
bool Outside(const SetEntry& e)
{
    return e.known && !IsTextParam(e.rec) && OutOfRange(e.rec.Wert, e.rec);
}

// At least one pointer must be set, since the last choice dereferences a. The descriptive columns
// come from a known entry if there is one, B before A: with A known and B unknown, A supplies
// name, unit and limits, while each side still shows its own value.
SetDiffRow RowFor(const SetEntry* a, const SetEntry* b)
{
    const SetEntry& d = b && b->known ? *b : (a && a->known ? *a : (b ? *b : *a));
    SetDiffRow row;
    row.ident = d.ident;
    row.group = d.rec.Rubrik;
    row.name = d.known ? d.rec.Name : d.ident;
    row.unit = d.rec.Einheit.trimmed();
    row.text = d.known && IsTextParam(d.rec);
    if (d.known && !IsTextParam(d.rec)) {
        row.min = DisplayNumber(d.rec.Min, d.rec);
        row.max = DisplayNumber(d.rec.Max, d.rec);
    }
    row.inA = a != nullptr;
    row.inB = b != nullptr;
    if (a)
        row.a = Shown(*a);
    if (b)
        row.b = Shown(*b);
    row.changed = a && b && !SameValue(*a, *b);
    row.outOfRangeA = a && Outside(*a);
    row.outOfRangeB = b && Outside(*b);
    return row;
}

bool HasFinding(const SetDiffRow& r)
{
    return r.changed || r.inA != r.inB || r.outOfRangeA || r.outOfRangeB;
}

}  // namespace

// The value of a known entry is taken from g, not from the record. Entries are copies, so a later
// load into g does not change them.
QVector<SetEntry> SnapshotOfFile(const ParamTable& g, const ParamFileData& file)
{
    QVector<SetEntry> entries;
    // Indexed by table entry, so it covers known parameters only; repeated records of an unknown
    // key are not merged.
    QVector<bool> taken(g.ParamCount, false);
    for (const ParamFileRecord& r : file.records) {
        const QString key = TrimmedKey(r.key);
        const int i = FindParamByKey(g, key, file.oldLayout);
        SetEntry e;
        if (i >= 0) {
            if (taken[i])
                continue;  // a second record for the same parameter is not applied either
            taken[i] = true;
            e.known = true;
            e.rec = g.Param[i];
            e.ident = e.rec.Ident;
        } else {
            e.ident = key;
            e.rec.Ident = key;
            e.rec.Typ = FromCp1252(r.type);
            e.rec.Wert = r.value;
            e.rec.WertStr = FromCp1252(r.text);
        }
        entries << e;
    }
    return entries;
}

QVector<SetDiffRow> DiffSets(const QVector<SetEntry>& a, const QVector<SetEntry>& b)
{
    // Holds pointers into a, which stays unmodified while they are used. Should an ident occur
    // twice in a, the later entry wins.
    QHash<QString, const SetEntry*> inA;
    for (const SetEntry& e : a)
        inA.insert(e.ident, &e);
    QHash<QString, bool> seen;
    QVector<SetDiffRow> rows;
    for (const SetEntry& e : b) {
        seen.insert(e.ident, true);
        const SetDiffRow row = RowFor(inA.value(e.ident), &e);
        if (HasFinding(row))
            rows << row;
    }
    // Being in A alone is already a finding, so these rows need no HasFinding test.
    for (const SetEntry& e : a) {
        if (!seen.contains(e.ident))
            rows << RowFor(&e, nullptr);
    }
    return rows;
}

QString DiffFindings(const SetDiffRow& r)
{
    QStringList f;
    if (r.changed)
        f << QStringLiteral("geändert");
    if (r.inA && !r.inB)
        f << QStringLiteral("nur in A");
    if (r.inB && !r.inA)
        f << QStringLiteral("nur in B");
    const QString limits = r.min + QStringLiteral("..") + r.max;
    if (r.outOfRangeA)
        f << QStringLiteral("A außerhalb ") + limits;
    if (r.outOfRangeB)
        f << QStringLiteral("B außerhalb ") + limits;
    return f.join(QStringLiteral(", "));
}

QString DiffAsText(const QVector<SetDiffRow>& rows)
{
    QString out;
    for (const SetDiffRow& r : rows) {
        const QString what = (r.group.isEmpty() ? QString() : r.group + QStringLiteral(" / ")) + r.name;
        // "-" marks a set without the parameter, so it can be told from an empty text value.
        out += PadStr(what, 50, QStringLiteral("L"), QStringLiteral("."))
               + QLatin1Char(' ') + PadStr(r.inA ? r.a : QStringLiteral("-"), 12, QStringLiteral("R"), QStringLiteral(" "))
               + QStringLiteral(" | ") + PadStr(r.inB ? r.b : QStringLiteral("-"), 12, QStringLiteral("R"), QStringLiteral(" "))
               + QLatin1Char(' ') + PadStr(r.unit, 4, QStringLiteral("L"), QStringLiteral(" "))
               + QStringLiteral("  ") + DiffFindings(r) + QLatin1Char('\n');
    }
    // Counts rows, not findings: a value both changed and outside its limits adds one.
    out += rows.isEmpty() ? QStringLiteral("Keine Unterschiede\n")
                          : CountedText(int(rows.size()), QStringLiteral("Unterschied"), QStringLiteral("Unterschiede")) + QLatin1Char('\n');
    return out;
}

QString DiffAsCsv(const QVector<SetDiffRow>& rows)
{
    QString out = CsvLine({QStringLiteral("Rubrik"), QStringLiteral("Name"), QStringLiteral("Ident"),
                           QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Einheit"),
                           QStringLiteral("Befund")});
    // The flags stand for the columns Rubrik, Name, Ident, A and B; a text is flagged only where
    // the set holds it, so an absent value is not quoted like an empty text.
    for (const SetDiffRow& r : rows)
        out += CsvLine({r.group, r.name, r.ident, r.a, r.b, r.unit, DiffFindings(r)},
                       {false, false, false, r.text && r.inA, r.text && r.inB});
    return out;
}

QString DiffAsJson(const QVector<SetDiffRow>& rows, const QString& fileA, const QString& fileB,
                   const QString& version)
{
    QJsonArray list;
    for (const SetDiffRow& r : rows) {
        QJsonObject o{{QStringLiteral("group"), r.group}, {QStringLiteral("name"), r.name},
                      {QStringLiteral("ident"), r.ident}, {QStringLiteral("unit"), r.unit},
                      {QStringLiteral("changed"), r.changed}};
        // null means the set does not hold the parameter; an empty string is a text that is held
        // but blank.
        o.insert(QStringLiteral("a"), r.inA ? QJsonValue(r.a) : QJsonValue());
        o.insert(QStringLiteral("b"), r.inB ? QJsonValue(r.b) : QJsonValue());
        QJsonArray outside;
        if (r.outOfRangeA)
            outside << QStringLiteral("A");
        if (r.outOfRangeB)
            outside << QStringLiteral("B");
        o.insert(QStringLiteral("outOfRange"), outside);
        if (!r.min.isEmpty()) {
            o.insert(QStringLiteral("min"), r.min);
            o.insert(QStringLiteral("max"), r.max);
        }
        list << o;
    }
    const QJsonObject root{{QStringLiteral("a"), fileA}, {QStringLiteral("b"), fileB},
                           {QStringLiteral("version"), version}, {QStringLiteral("differences"), list}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

}  // namespace kembrix
