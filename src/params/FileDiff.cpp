/*
 * Compares two parameter files by loading them one after the other into the same table and taking
 * a snapshot after each load. DiffSets then works on the two snapshots, so A's values survive B
 * overwriting the table.
 */
#include "params/FileDiff.h"

#include "core/Core.h"
#include "params/ParamFileCommands.h"

#include <QFile>
#include <QFileInfo>

namespace kembrix {

namespace {
bool TakeSet(Core& core, ParamFileCommands& files, const QString& path, QVector<SetEntry>& set)
{
    // LoadParamFile takes its path from here, so the name must be set first.
    core.G().ParamFileName = QFileInfo(path).absoluteFilePath();
    if (!files.LoadParamFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is read again for its records, because LoadParamFile reports just success or
    // failure.
    set = SnapshotOfFile(core.G(), ReadParamFileData(&file));
    return true;
}
}  // namespace

bool DiffParamFiles(Core& core, ParamFileCommands& files, const QString& pathA, const QString& pathB,
                    QVector<SetDiffRow>& rows)
{
    QVector<SetEntry> a, b;
    if (!TakeSet(core, files, pathA, a))
        return false;
    // A parameter B does not hold must not show A's value.
    core.SetAllDefaults();
    if (!TakeSet(core, files, pathB, b))
        return false;
    rows = DiffSets(a, b);
    return true;
}

}  // namespace kembrix
