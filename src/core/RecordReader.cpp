#include "core/RecordReader.h"

#include "core/Cp1252.h"

#include <QIODevice>

namespace kembrix {

namespace {
bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}
}  // namespace

RecordReader::RecordReader(QIODevice* device)
{
    if (!device || !device->isReadable()) {
        error_ = device ? device->errorString() : QStringLiteral("Datei nicht geöffnet");
        if (error_.isEmpty())
            error_ = QStringLiteral("Datei nicht geöffnet");
        return;
    }
    // The files are small; reading them whole keeps the record rules in one place.
    data_ = device->readAll();
}

bool RecordReader::AtEnd() const
{
    return pos_ >= data_.size();
}

// An empty line gives an empty record, as a comma directly before a line break does; the
// callers skip empty records.
bool RecordReader::Next(QString& record)
{
    record.clear();
    if (AtEnd())
        return false;
    const int size = data_.size();
    while (pos_ < size && data_.at(pos_) == ' ')
        ++pos_;

    int end = pos_;
    if (pos_ < size && data_.at(pos_) == '"') {
        // Quoted: commas and line breaks belong to the text up to the closing quote.
        const int close = data_.indexOf('"', pos_ + 1);
        end = close < 0 ? size : close;
        record = FromCp1252(data_.mid(pos_ + 1, end - pos_ - 1));
        end = close < 0 ? size : close + 1;
        // Whatever stands between the closing quote and the delimiter is dropped.
        while (end < size && data_.at(end) != ',' && !IsLineBreak(data_.at(end)))
            ++end;
    } else {
        while (end < size && data_.at(end) != ',' && !IsLineBreak(data_.at(end)))
            ++end;
        record = FromCp1252(data_.mid(pos_, end - pos_));
    }
    pos_ = end;
    SkipDelimiter();
    return true;
}

void RecordReader::SkipDelimiter()
{
    if (pos_ >= data_.size())
        return;
    const char c = data_.at(pos_++);
    if (c == '\r' && pos_ < data_.size() && data_.at(pos_) == '\n')
        ++pos_;
}

bool RecordReader::NextRequired(QString& record)
{
    if (Next(record))
        return true;
    if (error_.isEmpty())
        error_ = QStringLiteral("Einlesen hinter Dateiende");
    return false;
}

}  // namespace kembrix
