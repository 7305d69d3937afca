// The parameter file reader on any bytes, then the records applied to a small table: the
// reader never fails hard and hands over fixed-width fields; applying keeps the widths the
// table promises; and what was applied is written back byte for byte by the writer.

#include "FuzzSupport.h"
#include "params/ParamFile.h"

#include <QBuffer>

using namespace kembrix;
using kembrix::fuzz::Require;

namespace {

ParamFileData Read(QByteArray& bytes)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return ReadParamFileData(&device);
}

void CheckFields(const ParamFileData& file, qsizetype size)
{
    const int recordSize = file.oldLayout ? ParamFileRecordOldSize : ParamFileRecordSize;
    Require(file.records.size() <= qMax<qsizetype>(size / recordSize - 1, 0), "no more records than the file holds");
    for (const ParamFileRecord& r : file.records) {
        Require(r.text.size() == 20, "text field of 20 bytes");
        Require(r.key.size() == 30, "key field of 30 bytes");
        Require(r.type.size() == 8, "type field of 8 bytes");
    }
}

void CheckApplied(const ParamFileData& file)
{
    Globals& g = fuzz::SmallTable(0);
    ApplyParamRecords(g, file);
    for (int i = 0; i < g.ParamCount; ++i) {
        const ParamRec& p = g.Param[static_cast<size_t>(i)];
        Require(p.Typ.size() == 8, "Typ stays 8 characters");
        Require(p.WertStr.size() == 20, "WertStr stays 20 characters");
    }
    Require(!g.NodeChecked[3], "reading never changes NodeChecked");

    // Round trip: the table written and read again gives every known entry's values back
    // unchanged. An entry whose value is unknown (checked, but not in the file read) is not
    // written at all.
    QByteArray image = EncodeParamFile(g, QStringLiteral("FZZ-001.0"));
    const ParamFileData again = Read(image);
    Require(again.error.isEmpty(), "a written file reads without error");
    Require(!again.oldLayout, "a written file has the new layout");
    Require(again.version == QLatin1String("FZZ-001.0"), "the version name comes back");
    const auto known = [&g](int i) { return g.Param[static_cast<size_t>(i)].State != ValueState::Unknown; };
    int knownCount = 0;
    for (int i = 0; i < g.ParamCount; ++i)
        knownCount += known(i) ? 1 : 0;
    Require(again.records.size() == knownCount, "one record per entry whose value is known");
    Globals& h = fuzz::SmallTable(1);
    for (int i = 0; i < h.ParamCount; ++i)
        h.NodeChecked[static_cast<size_t>(i)] = true;
    ApplyParamRecords(h, again);
    for (int i = 0; i < g.ParamCount; ++i) {
        const ParamRec& a = g.Param[static_cast<size_t>(i)];
        const ParamRec& b = h.Param[static_cast<size_t>(i)];
        // Entry 7 shares the identifier of entry 1: its record (when written) comes later and
        // lands in entry 1, while entry 7 itself is never found and keeps what it had.
        if (!known(i) && !(i == 1 && known(7)))
            continue;
        const ParamRec& expected = i == 1 && known(7) ? g.Param[7] : a;
        Require(b.Wert == expected.Wert, "Wert survives the round trip");
        Require(b.WertStr == expected.WertStr, "WertStr survives the round trip");
        Require(b.Typ == expected.Typ, "Typ survives the round trip");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = fuzz::Bytes(data, size);
    const ParamFileData file = Read(bytes);
    CheckFields(file, bytes.size());
    CheckApplied(file);
    return 0;
}
