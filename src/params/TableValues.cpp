/*
 * Copies the table's values into a snapshot and writes one back. States and the changed flag are
 * assigned directly, so a restored value gets its captured state and doesn't count as a new edit.
 */
#include "params/TableValues.h"

#include <algorithm>

namespace kembrix {

TableValues CaptureValues(const Globals& g)
{
    TableValues v;
    v.entries.reserve(g.ParamCount);
    for (int i = 0; i < g.ParamCount; ++i)
        v.entries.push_back({g.Param[i].Wert, g.Param[i].WertStr, g.Param[i].State});
    v.installationTypeIndex = g.ComboArt.index;
    v.changed = g.ParamsChanged;
    v.fileName = g.ParamFileName;
    v.fileVersion = g.ParamFileVersion;
    v.fileInstallationType = g.ParamFileArt;
    return v;
}

void RestoreValues(Globals& g, const TableValues& v)
{
    // With 10 captured entries and a table of 8, entries 0 to 7 are written; surplus table entries
    // stay untouched.
    const int count = std::min<int>(g.ParamCount, int(v.entries.size()));
    for (int i = 0; i < count; ++i) {
        g.Param[i].Wert = v.entries[i].wert;
        g.Param[i].WertStr = v.entries[i].wertStr;
        g.Param[i].State = v.entries[i].state;
    }
    g.ComboArt.index = v.installationTypeIndex;
    g.ParamsChanged = v.changed;
    g.ParamFileName = v.fileName;
    g.ParamFileVersion = v.fileVersion;
    g.ParamFileArt = v.fileInstallationType;
}

}  // namespace kembrix
