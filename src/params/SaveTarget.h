#pragma once
// Whether a parameter file could be saved under a path, asked before work that would be lost
// if the save failed at its end (a receive of thousands of parameters).

#include <QString>

namespace kembrix {

// Empty when a save to path would be possible now: the folder exists and takes a new file, and
// what stands under the name is a regular file that may be replaced, or nothing. Otherwise the
// description of the error. Leaves the path as it was.
QString CheckSaveTarget(const QString& path);

}  // namespace kembrix
