// The definition reader on any bytes, once as for a version without and once with an address
// map: it must stop at the table's size and keep every entry in its fixed widths.

#include "core/DefinitionReaders.h"
#include "FuzzSupport.h"

#include <QBuffer>

using namespace kembrix;
using kembrix::fuzz::Require;

namespace {

void ReadOnce(QByteArray& bytes, bool hasAddressMap)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Globals& g = fuzz::FreshTables();
    ReadParamRecords(&device, g, hasAddressMap);

    Require(g.ParamCount >= 1 && g.ParamCount <= MaxParams + 1, "ParamCount within the table");
    for (int i = 0; i < g.ParamCount; ++i) {
        const ParamRec& p = g.Param[static_cast<size_t>(i)];
        if (i == 0 && p.Rubrik.isEmpty())
            continue;  // no "NoRubrik" record: entry 0 stays as it was
        Require(p.Typ.size() == 8, "Typ has 8 characters");
        Require(p.Einheit.size() == 4, "Einheit has 4 characters");
        Require(hasAddressMap || p.Laenge == 0, "Laenge only with an address map");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = fuzz::Bytes(data, size);
    ReadOnce(bytes, false);
    ReadOnce(bytes, true);
    return 0;
}
