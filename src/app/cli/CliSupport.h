#pragma once
// Small helpers the commands of kembrix-cli share.

#include <QByteArray>
#include <QString>

namespace kembrix {

class Engine;
struct CliOptions;

// One line (LF added) on standard output / standard error, control characters written as \xNN.
void PrintOut(const QString& text);
void PrintErr(const QString& text);
// Bytes on standard output exactly as given (a PDF, a CSV with its CR LF: on Windows too, where
// standard output otherwise writes each LF as CR LF). An error description, empty on success.
QString WriteStandardOutput(const QByteArray& bytes);

// Loads a parameter file as Open does: it becomes the current file, then is read.
bool OpenParamFile(Engine& engine, const QString& path);
// The same, then --only again: a file of another version switched the definitions, and with
// them every check. False (the reason told) when the file or the selection fails.
bool OpenSelected(const CliOptions& o, Engine& engine, const QString& path);
bool SaveParamFileAs(Engine& engine, const QString& path);

}  // namespace kembrix
