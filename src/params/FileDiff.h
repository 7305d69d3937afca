#pragma once
// Two parameter files compared through the selected definitions: each is loaded into the
// table as Open does (a file of another version is converted or switches the version as the
// person chooses), and what it holds is taken by identifier.

#include "params/SetDiff.h"

#include <QByteArray>
#include <optional>

namespace kembrix {

class Core;
class ParamFileCommands;

// False when a file could not be read; its message has been shown. The table holds B's values
// afterwards.
bool DiffParamFiles(Core& core, ParamFileCommands& files, const QString& pathA, const QString& pathB,
                    QVector<SetDiffRow>& rows);

// One side of the comparison: a file by name, or a set already read (standard input), which
// the messages call by name.
struct DiffSide {
    QString name;
    std::optional<QByteArray> bytes;
};
bool DiffParamSets(Core& core, ParamFileCommands& files, const DiffSide& a, const DiffSide& b,
                   QVector<SetDiffRow>& rows);

}  // namespace kembrix
