#pragma once
// A small version table with two versions written into a temporary folder: "TST-001.0" with an
// address map and the installation types A1 A10, "TST-002.0" without map and one type.

#include "core/Globals.h"

#include <QTemporaryDir>

namespace kembrix::test {

struct SmallConfig {
    SmallConfig();
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Points Inipath/Inifile of the tables at this folder.
    void Apply(Globals& g) const;
};

}  // namespace kembrix::test
