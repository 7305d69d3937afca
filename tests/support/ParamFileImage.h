#pragma once
// Parameter-file images built byte for byte, for files the program itself would not write
// (records of other tables, counts that do not match, texts of any length), and the smallest
// table to encode one.

#include "core/Globals.h"

#include <QByteArray>
#include <QtEndian>
#include <memory>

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

// A table of entry 0 and one text entry, everything checked: the smallest table a file is made of.
inline std::unique_ptr<Globals> OneEntry(const QString& ident, const QString& text)
{
    auto g = std::make_unique<Globals>();
    g->ParamCount = 2;
    g->Param[1].Ident = ident;
    g->Param[1].WertStr = text;
    g->Param[1].Typ = QStringLiteral("string08");
    g->NodeChecked.fill(true);
    return g;
}

}  // namespace kembrix::test
