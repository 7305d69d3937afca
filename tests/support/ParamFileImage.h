#pragma once
// Parameter-file images built byte for byte, for files the program itself would not write:
// records of other tables, counts that do not match, texts of any length.

#include <QByteArray>
#include <QtEndian>

namespace kembrix::test {

// One 62-byte record: value, 20 bytes of text, 30 of key, 8 of type, texts padded with blanks
// (longer texts are kept, so that a test can shift the fields).
inline QByteArray LpfRecord(qint32 value, const QByteArray& text, const QByteArray& key, const QByteArray& type)
{
    char le[4];
    qToLittleEndian(value, le);
    return QByteArray(le, 4) + text.leftJustified(20, ' ') + key.leftJustified(30, ' ') + type.leftJustified(8, ' ');
}

// The header record: the count of records after it, the version where the key stands.
inline QByteArray LpfHeader(const QByteArray& version, qint32 count = 0)
{
    char le[4];
    qToLittleEndian(count, le);
    return QByteArray(le, 4) + QByteArray(20, '\0') + version.leftJustified(30, ' ') + QByteArray(8, '\0');
}

}  // namespace kembrix::test
