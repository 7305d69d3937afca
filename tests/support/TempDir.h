#pragma once
// Small file helpers for tests: write fixture files (Windows-1252, CR LF) into a temp folder.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kembrix::test {

// Writes the lines joined with CR LF (and a final CR LF), encoded in Windows-1252.
void WriteTextFile(const QString& path, const QStringList& lines);
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// A temporary folder removed with everything in it, also files whose names are not UTF-8:
// QTemporaryDir lists the folder through Qt, which cannot name those, and leaves them behind.
// Removed by byte path.
class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace kembrix::test
