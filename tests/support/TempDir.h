#pragma once
// Small file helpers for tests: write fixture files (Windows-1252, CR LF) into a temp folder.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kembrix::test {

// A temporary folder that is removed with everything in it, also names that are not UTF-8:
// QTemporaryDir's own removal goes through QString names and leaves those behind.
class TempDirOfAnyNames : public QTemporaryDir {
public:
    ~TempDirOfAnyNames();
};

// Writes the lines joined with CR LF (and a final CR LF), encoded in Windows-1252.
void WriteTextFile(const QString& path, const QStringList& lines);
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

}  // namespace kembrix::test
