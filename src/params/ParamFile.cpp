#include "params/ParamFile.h"

#include "core/Cp1252.h"
#include "core/FileNames.h"
#include "core/ValueStates.h"

#include <QHash>
#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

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

// A write may take only part of the data (a disk that is just filling up says nothing the
// first time); writing the rest then fails with the system's reason, which the person must read.
qint64 WriteWhole(QIODevice& file, const QByteArray& image)
{
    qint64 done = 0;
    while (done < image.size()) {
        const qint64 n = file.write(image.constData() + done, image.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// The same for a name that Qt cannot open (bytes that are not UTF-8): the C library writes
// the file beside the target, and a rename puts it in place.
QString WriteUnderRawName(const QString& path, const QByteArray& image)
{
    const QString temporary = path + QStringLiteral(".kembrix-neu");
    std::FILE* file = OpenRawName(temporary, "wb");
    if (!file)
        return qt_error_string(errno);
    std::setvbuf(file, nullptr, _IONBF, 0);
    size_t done = 0;
    while (done < static_cast<size_t>(image.size())) {
        const size_t n = std::fwrite(image.constData() + done, 1, static_cast<size_t>(image.size()) - done, file);
        if (n == 0)
            break;
        done += n;
    }
    int error = done == static_cast<size_t>(image.size()) ? 0 : errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    std::error_code code;
    if (error == 0)
        std::filesystem::rename(NativePath(temporary), NativePath(path), code);
    if (error == 0 && !code)
        return QString();
    const QString description = error != 0 ? qt_error_string(error) : QString::fromLocal8Bit(code.message().c_str());
    std::filesystem::remove(NativePath(temporary), code);
    return description;
}

int UsedEntries(const Globals& g)
{
    return std::clamp(g.ParamCount, 0, MaxParams + 1);
}

// The lookup of FindParamByKey for a whole file at once: the first entry per identifier and,
// for the old layout, per 20-character start of a longer identifier.
class KeyIndex {
public:
    KeyIndex(const Globals& g, bool oldLayout)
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

QByteArray EncodeParamFile(const Globals& g, const QString& versionName, SavedValues which)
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
    // The file is written beside the target and renamed over it, which would replace a device
    // or a folder standing under that name: only a regular file (or none) may be replaced.
    std::error_code code;
    const auto status = std::filesystem::status(NativePath(path), code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return QStringLiteral("Das Ziel ist keine Datei.");
    if (HasRawBytes(path))
        return WriteUnderRawName(path, image);
    // Unbuffered, so that a write the file system refuses shows up here and not in a final
    // flush that would still commit a truncated file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (WriteWhole(file, image) != image.size()) {
        QString error = file.errorString();
        if (error.isEmpty() || error == QLatin1String("Unknown error"))
            error = QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.");
        file.cancelWriting();
        file.commit();  // discards the temporary file; the old file stays as it was
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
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

int FindParamByKey(const Globals& g, const QString& key, bool oldLayout)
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

QStringList ApplyParamRecords(Globals& g, const ParamFileData& data)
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

std::optional<qint32> FileInstallationTypeNumber(const Globals& g, const ParamFileData& data)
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
