#pragma once
// The records of a definition file with the line each starts on, for messages that name the
// line. Same rules as the readers: records end at a line break or a comma, the first record is
// the heading, empty records carry nothing.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kembrix {

struct LineRecord {
    int line = 0;
    QString text;
};

// Every content record after the heading.
QVector<LineRecord> ReadLineRecords(const QByteArray& bytes);

}  // namespace kembrix
