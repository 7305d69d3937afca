#include "params/Csv.h"

#include <QStringDecoder>

namespace kembrix {

namespace {
const QByteArray Bom("\xEF\xBB\xBF");
}  // namespace

namespace {
QString Quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}
}  // namespace

QString CsvField(const QString& text)
{
    const bool quote = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    return quote ? Quoted(text) : text;
}

QString CsvLine(const QStringList& fields, const QVector<bool>& alwaysQuoted)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i)
        quoted << (alwaysQuoted.value(i) ? Quoted(fields[i]) : CsvField(fields[i]));
    return quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

QByteArray CsvBytes(const QString& text)
{
    return Bom + text.toUtf8();
}

namespace {
// The line (from 1) of the first byte that is no UTF-8: a line feed is never part of a
// character's bytes, so each line decodes on its own.
int FirstInvalidLine(const QByteArray& text)
{
    int line = 1;
    for (const QByteArray& part : text.split('\n')) {
        // Stateless: a character cut short at the line's end is an error, not left pending.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(part);
        if (decoder.hasError())
            return line;
        ++line;
    }
    return 1;
}
}  // namespace

CsvTable ParseCsv(const QByteArray& bytes)
{
    CsvTable table;
    // Stateless: a character cut short at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArray body = bytes.startsWith(Bom) ? bytes.mid(Bom.size()) : bytes;
    const QString text = decoder(body);
    if (decoder.hasError()) {
        table.error = QStringLiteral("kein gültiger UTF-8-Text");
        table.errorLine = FirstInvalidLine(body);
        return table;
    }
    int line = 1;
    CsvRow row{1, {}};
    QString field;
    bool quoted = false;      // inside a quoted field
    bool rowHasData = false;  // the row holds a character or a separator
    auto endRow = [&] {
        if (rowHasData) {
            row.fields << field;
            table.rows << row;
        }
        field.clear();
        row = CsvRow{line, {}};
        rowHasData = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = rowHasData = true;
        } else if (c == QLatin1Char(';')) {
            row.fields << field;
            field.clear();
            rowHasData = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            ++line;
            endRow();
        } else {
            field += c;
            rowHasData = true;
        }
    }
    if (quoted) {
        table.error = QStringLiteral("Anführungszeichen nicht geschlossen");
        table.errorLine = row.line;
        return table;
    }
    endRow();
    return table;
}

}  // namespace kembrix
