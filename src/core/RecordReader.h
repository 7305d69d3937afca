#pragma once
// Record reader of the definition files: a record ends at a line break or a comma; leading
// blanks are skipped; a record that starts with a double quote runs to the next double quote
// (the quotes are removed). Text is Windows-1252. CR LF, LF and CR each end a record; an empty
// line gives an empty record, which the definition readers pass over.

#include <QString>

class QIODevice;

namespace kembrix {

class RecordReader {
public:
    explicit RecordReader(QIODevice* device);

    // Takes the next record. False at the end of the data (or on a device error).
    [[nodiscard]] bool Next(QString& record);
    // Takes the next record where one must follow: at the end of the data this is an error
    // ("Einlesen hinter Dateiende"), as reading past the end of a file is.
    [[nodiscard]] bool NextRequired(QString& record);
    [[nodiscard]] bool AtEnd() const;
    [[nodiscard]] bool HasError() const { return !error_.isEmpty(); }
    // The description of the error, empty when there was none.
    [[nodiscard]] QString ErrorString() const { return error_; }

private:
    void SkipDelimiter();

    QByteArray data_;
    int pos_ = 0;
    QString error_;
};

}  // namespace kembrix
