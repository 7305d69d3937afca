#pragma once
// A full-size definition set made by code: a version table of one version with an address map,
// and `count` parameters in groups of 25 with every element type, arrays, text parameters and
// long names whose address wraps onto the next record of the map.

#include <QString>
#include <QStringList>

namespace kembrix::test {

struct LargeDefinitions {
    QStringList versionTable;
    QStringList definitions;
    QStringList addressMap;
};

constexpr const char* LargeVersionName = "BIG-2000.1";

LargeDefinitions MakeLargeDefinitions(int count);

// Writes VF.INI, BIG.DEF and BIG.ADR (Windows-1252, CR LF) into the folder.
void WriteLargeDefinitions(const QString& folder, const LargeDefinitions& set);

}  // namespace kembrix::test
