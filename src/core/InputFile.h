#pragma once
// Reading an input file whole, safely: only a regular file is opened (a device such as
// /dev/zero would fill the memory, a FIFO would block for ever), and never more than a limit
// is read, so that a file that grows while it is read cannot run away either.

#include <QByteArray>
#include <QString>

namespace kembrix {

// Version tables, definition files and address maps are small text files; this is far above
// any real one.
constexpr qint64 DefinitionFileLimit = 16 * 1024 * 1024;

struct InputFile {
    QByteArray bytes;
    QString error;  // the description of what went wrong, empty on success
};

InputFile ReadInputFile(const QString& path, qint64 limit);
// Standard input to its end, never more than the limit.
InputFile ReadStandardInput(qint64 limit);

}  // namespace kembrix
