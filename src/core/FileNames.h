#pragma once
// File names as the system holds them. A name on disk is a byte string; one that is not valid
// UTF-8 (a Latin-1 "ä" copied from an old machine) still has to be read and written under its
// own bytes. Such bytes are carried in a QString as the low surrogates U+DC80..U+DCFF (one per
// byte that is not part of a valid UTF-8 sequence), which no valid text contains, and turned
// back into the same bytes when the file is opened. Windows names are UTF-16 and need none of it.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <filesystem>

namespace kembrix {

// A name from the system (a program argument) into a QString, without losing a byte.
[[nodiscard]] QString DecodeFileName(const QByteArray& bytes);
// The bytes of a name as the system takes them: the inverse of DecodeFileName.
[[nodiscard]] QByteArray EncodeFileName(const QString& name);
// True when the name holds bytes that are not UTF-8, so that Qt's own file classes (which
// would turn them into U+FFFD) cannot open it.
[[nodiscard]] bool HasRawBytes(const QString& name);
// The name made absolute against the current folder and cleaned ("." and ".." taken out), as
// QFileInfo::absoluteFilePath does, but keeping bytes that are not UTF-8, in the name and in
// the current folder's path (QFileInfo would turn them into U+FFFD).
[[nodiscard]] QString AbsoluteFileName(const QString& name);
// The name as a path of the standard library.
std::filesystem::path NativePath(const QString& name);

// Opens a file of any name with the C library ("rb", "wb"); nullptr with errno set on failure.
std::FILE* OpenRawName(const QString& name, const char* mode);

// The path with ".suffix" added when its file name has no suffix of its own (a name typed
// without one in a save dialog); an empty path stays empty.
[[nodiscard]] QString WithDefaultSuffix(const QString& path, const QString& suffix);

}  // namespace kembrix
