#pragma once
// The program's version as the splash window and the about box show it.

#include <QString>

namespace kembrix {

// "Version " major "." minor "." revision, each without leading zeros ("Version 2.1.3").
QString VersionText();
QString ProductName();

}  // namespace kembrix
