#include "params/FileDiff.h"

#include "core/Core.h"
#include "core/FileNames.h"
#include "core/InputFile.h"
#include "params/ParamFileCommands.h"

namespace kembrix {

namespace {
bool TakeSet(Core& core, ParamFileCommands& files, const DiffSide& side, QVector<SetEntry>& set)
{
    if (side.bytes) {
        core.G().ParamFileName = side.name;
        if (!files.LoadParamBytes(*side.bytes))
            return false;
        set = SnapshotOfFile(core.G(), DecodeParamFileData(*side.bytes));
        return true;
    }
    core.G().ParamFileName = AbsoluteFileName(side.name);
    if (!files.LoadParamFile())
        return false;
    // Read again for what the file holds; bounded as the load was (it may have changed since).
    const InputFile in = ReadInputFile(side.name, ParamFileLimit);
    if (!in.error.isEmpty())
        return false;
    set = SnapshotOfFile(core.G(), DecodeParamFileData(in.bytes));
    return true;
}
}  // namespace

bool DiffParamSets(Core& core, ParamFileCommands& files, const DiffSide& a, const DiffSide& b,
                   QVector<SetDiffRow>& rows)
{
    QVector<SetEntry> setA, setB;
    if (!TakeSet(core, files, a, setA))
        return false;
    // A parameter B does not hold must not show A's value.
    core.SetAllDefaults();
    if (!TakeSet(core, files, b, setB))
        return false;
    rows = DiffSets(setA, setB);
    return true;
}

bool DiffParamFiles(Core& core, ParamFileCommands& files, const QString& pathA, const QString& pathB,
                    QVector<SetDiffRow>& rows)
{
    return DiffParamSets(core, files, {pathA, std::nullopt}, {pathB, std::nullopt}, rows);
}

}  // namespace kembrix
