#include "params/FileDiff.h"

#include "core/Core.h"
#include "core/FileNames.h"
#include "core/InputFile.h"
#include "params/ParamFileCommands.h"

namespace kembrix {

namespace {
bool TakeSet(Core& core, ParamFileCommands& files, const QString& path, QVector<SetEntry>& set)
{
    core.G().ParamFileName = AbsoluteFileName(path);
    if (!files.LoadParamFile())
        return false;
    // Read again for what the file holds; bounded as the load was (it may have changed since).
    const InputFile in = ReadInputFile(path, ParamFileLimit);
    if (!in.error.isEmpty())
        return false;
    set = SnapshotOfFile(core.G(), DecodeParamFileData(in.bytes));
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
