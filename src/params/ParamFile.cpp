#include "params/ParamFile.h"

#include "core/Cp1252.h"
#include "core/FileNames.h"
#include "core/SaveFile.h"
#include "core/ValueStates.h"

#include <QHash>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace kembrix {

namespace {
constexpr int TextSize = 20;
constexpr int KeySize = 30;
constexpr int OldKeySize = 20;
constexpr int TypeSize = 8;
constexpr int LayoutMarkOffset = 53;  // last byte of the header's 30-byte key
const QString PastEnd = QStringLiteral("Einlesen hinter Dateiende");

// Encoded first, then cut or padded, so that every field has its width in bytes.
QByteArray FixedBytes(const QString& text, int width)
{
    QByteArray bytes = ToCp1252(text).left(width);
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

void AppendInt32(QByteArray& out, qint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    out.append(le, 4);
}

qint32 Int32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

ParamFileRecord DecodeRecord(const QByteArray& bytes, int offset, bool oldLayout)
{
    ParamFileRecord r;
    r.value = Int32At(bytes, offset);
    r.text = bytes.mid(offset + 4, TextSize);
    const int keySize = oldLayout ? OldKeySize : KeySize;
    r.key = bytes.mid(offset + 4 + TextSize, keySize);
    r.key.append(QByteArray(KeySize - keySize, ' '));
    r.type = bytes.mid(offset + 4 + TextSize + keySize, TypeSize);
    return r;
}

QString TrimRight(QString text)
{
    int n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    text.truncate(n);
    return text;
}

int UsedEntries(const ParamTable& g)
{
    return std::clamp(g.ParamCount, 0, MaxParams + 1);
}

// The lookup of FindParamByKey for a whole file at once: the first entry per identifier and,
// for the old layout, per 20-character start of a longer identifier.
class KeyIndex {
public:
    KeyIndex(const ParamTable& g, bool oldLayout)
    {
        const int used = UsedEntries(g);
        exact_.reserve(used);
        for (int i = 0; i < used; ++i) {
            const QString& ident = g.Param[i].Ident;
            if (!exact_.contains(ident))
                exact_.insert(ident, i);
            if (oldLayout && ident.size() > OldKeySize && !prefix_.contains(ident.left(OldKeySize)))
                prefix_.insert(ident.left(OldKeySize), i);
        }
    }
    int Find(const QString& key) const
    {
        const int exact = exact_.value(key, -1);
        const int prefix = prefix_.value(key, -1);
        if (exact < 0 || prefix < 0)
            return std::max(exact, prefix);
        return std::min(exact, prefix);
    }

private:
    QHash<QString, int> exact_;
    QHash<QString, int> prefix_;
};
}  // namespace

namespace {
bool Saved(const ParamRec& p, int k, SavedValues which)
{
    if (k == 0)
        return true;
    return which == SavedValues::ReadOnly ? p.State == ValueState::Read : HasValue(p);
}
}  // namespace

QByteArray EncodeParamFile(const ParamTable& g, const QString& versionName, SavedValues which)
{
    const int used = UsedEntries(g);
    // The header counts the records that follow.
    int written = 0;
    for (int k = 0; k < used; ++k)
        written += Saved(g.Param[k], k, which) ? 1 : 0;
    QByteArray image;
    image.reserve((written + 1) * ParamFileRecordSize);
    AppendInt32(image, written);
    image.append(QByteArray(TextSize, '\0'));
    image.append(FixedBytes(versionName, KeySize));
    image.append(QByteArray(TypeSize, '\0'));
    for (int k = 0; k < used; ++k) {
        const ParamRec& p = g.Param[k];
        if (!Saved(p, k, which))
            continue;
        AppendInt32(image, p.Wert);
        image.append(FixedBytes(p.WertStr, TextSize));
        image.append(FixedBytes(p.Ident, KeySize));
        image.append(FixedBytes(p.Typ, TypeSize));
    }
    return image;
}

QString VersionNameError(const QString& versionName)
{
    if (ToCp1252(versionName).size() <= MaxVersionNameBytes)
        return QString();
    return QStringLiteral("Der Versionsname \"%1\" ist länger als %2 Zeichen; eine Parameterdatei kann ihn "
                          "nicht aufnehmen.")
        .arg(versionName)
        .arg(MaxVersionNameBytes);
}

QString WriteParamFile(const QString& path, const QByteArray& image)
{
    return SaveFile(path, image);
}

ParamFileData ReadParamFileData(QIODevice* device)
{
    if (!device || !device->isReadable()) {
        ParamFileData data;
        data.error = device ? device->errorString() : PastEnd;
        return data;
    }
    return DecodeParamFileData(device->readAll());
}

ParamFileData DecodeParamFileData(const QByteArray& bytes)
{
    ParamFileData data;
    // A file too short to hold the mark has no blank there, so it is taken for the old layout.
    data.oldLayout = bytes.size() <= LayoutMarkOffset || bytes.at(LayoutMarkOffset) != ' ';
    const int size = data.oldLayout ? ParamFileRecordOldSize : ParamFileRecordSize;
    if (bytes.size() < size) {
        data.error = PastEnd;
        return data;
    }
    data.headerKey = DecodeRecord(bytes, 0, data.oldLayout).key;
    data.version = TrimRight(FromCp1252(data.headerKey));
    int offset = size;
    for (; offset + size <= bytes.size(); offset += size)
        data.records << DecodeRecord(bytes, offset, data.oldLayout);
    if (offset < bytes.size())
        data.error = PastEnd;  // a trailing part of a record; the complete ones are kept
    return data;
}

int FindParamByKey(const ParamTable& g, const QString& key, bool oldLayout)
{
    const QString k = TrimRight(key);
    const int used = UsedEntries(g);
    for (int i = 0; i < used; ++i) {
        const QString& ident = g.Param[i].Ident;
        if (ident == k)
            return i;
        if (oldLayout && ident.size() > OldKeySize && ident.left(OldKeySize) == k)
            return i;
    }
    return -1;
}

QStringList ApplyParamRecords(ParamTable& g, const ParamFileData& data)
{
    QStringList unmatched;
    const KeyIndex index(g, data.oldLayout);
    // A checked parameter the file does not hold has no value of the set any more.
    for (int i = 1; i < UsedEntries(g); ++i) {
        if (g.NodeChecked[i])
            MarkUnknown(g.Param[i]);
    }
    for (const ParamFileRecord& r : data.records) {
        const QString key = TrimRight(FromCp1252(r.key));
        const int i = index.Find(key);
        if (i < 0 && !key.isEmpty())  // an empty key is entry 0 of a version without one
            unmatched << key;
        if (i < 0 || !g.NodeChecked[i])
            continue;
        ParamRec& p = g.Param[i];
        SetNumber(p, r.value, ValueState::Loaded);
        p.Typ = FromCp1252(r.type).leftJustified(TypeSize, QLatin1Char(' '), true);
        SetText(p, FromCp1252(r.text), ValueState::Loaded);
    }
    return unmatched;
}

std::optional<qint32> FileInstallationTypeNumber(const ParamTable& g, const ParamFileData& data)
{
    std::optional<qint32> number;
    if (g.Param[0].Ident.isEmpty() || !g.NodeChecked[0])
        return number;
    // Every matching record is applied in turn, so the last one is what entry 0 ends up with.
    const KeyIndex index(g, data.oldLayout);
    for (const ParamFileRecord& r : data.records) {
        if (index.Find(TrimRight(FromCp1252(r.key))) == 0)
            number = r.value;
    }
    return number;
}

}  // namespace kembrix
