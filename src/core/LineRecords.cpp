/*
 * Splits the bytes into physical lines, runs a fresh RecordReader over each and tags every
 * non-empty record after the heading with its line number, counted from 1.
 */
#include "core/LineRecords.h"

#include "core/RecordReader.h"

#include <QBuffer>

namespace kembrix {

QVector<LineRecord> ReadLineRecords(const QByteArray& bytes)
{
    QVector<LineRecord> records;
    bool heading = true;
    int line = 0;
    int start = 0;
    while (start < bytes.size()) {
        ++line;
        int end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QByteArray text = bytes.mid(start, end - start);
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        RecordReader reader(&buffer);
        QString record;
        bool first = true;  // a line holds at least one record, even an empty one
        // On an empty line Next returns false, yet the body still runs once, so an empty first
        // line uses up the heading.
        while (reader.Next(record) || first) {
            first = false;
            if (heading)
                heading = false;
            else if (!record.isEmpty())
                records << LineRecord{line, record};
            if (reader.AtEnd())
                break;
        }
        start = end;
        // CR LF is one break; stepping over the CR alone would count an extra line.
        if (start < bytes.size() && bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n')
            start += 2;
        else if (start < bytes.size())
            start += 1;
    }
    return records;
}

}  // namespace kembrix
