#pragma once
// Semicolon-separated text as a German spreadsheet writes and reads it: RFC 4180 quoting
// (a field holding ";", a double quote or a line break is quoted, quotes doubled), CR LF
// line ends, UTF-8 with a byte-order mark so that the spreadsheet takes it for UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kembrix {

[[nodiscard]] QString CsvField(const QString& text);
// The fields joined by ";" and ended with CR LF; a field whose entry in alwaysQuoted is true
// is quoted whatever it holds.
[[nodiscard]] QString CsvLine(const QStringList& fields, const QVector<bool>& alwaysQuoted = {});
// The byte-order mark and the text in UTF-8.
[[nodiscard]] QByteArray CsvBytes(const QString& text);

struct CsvRow {
    int line = 0;  // line number (from 1) where the row starts
    QStringList fields;
};

struct CsvTable {
    QVector<CsvRow> rows;
    QString error;  // empty when the whole text could be split
    int errorLine = 0;
};

// Splits UTF-8 bytes (a leading byte-order mark is skipped) into rows; a quoted field may
// span lines. Empty lines give no row.
CsvTable ParseCsv(const QByteArray& bytes);

}  // namespace kembrix
