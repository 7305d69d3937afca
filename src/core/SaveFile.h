#pragma once
// The one way the programs write a file: all or nothing. The bytes go into a new file beside
// the target, every write is checked, and only a file written completely is renamed over the
// target; on any failure the new file is removed and what stood under the name stays as it
// was, byte for byte. Names may hold bytes that are not UTF-8 (see FileNames.h).

#include <QByteArray>
#include <QString>

namespace kembrix {

// Writes bytes as the file path. Empty on success, else the system's description of what
// failed (a full disk: "No space left on device").
[[nodiscard]] QString SaveFile(const QString& path, const QByteArray& bytes);

// Empty when a save to path would be possible now (asked before work that would be lost if
// the save failed at its end): the folder takes a new file, and what stands under the name is
// a regular file that may be replaced, or nothing. Else the description of the error. Leaves
// the path as it was.
[[nodiscard]] QString CheckSaveTarget(const QString& path);

}  // namespace kembrix
