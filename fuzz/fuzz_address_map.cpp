// The address map reader on any bytes, into a small table: every address it assigns has the
// 4 or 8 digits the map allows (an array's offset keeps the number of digits), and entries
// whose identifier is not in the map keep an empty address.

#include "core/DefinitionReaders.h"
#include "FuzzSupport.h"

#include <QBuffer>

using namespace kembrix;
using kembrix::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = fuzz::Bytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Globals& g = fuzz::SmallTable();
    const int count = g.ParamCount;
    ReadAddressRecords(&device, g);

    Require(g.ParamCount == count, "the map adds no parameter");
    for (int i = 0; i < count; ++i) {
        const QString& adr = g.Param[static_cast<size_t>(i)].Adr;
        Require(adr.isEmpty() || adr.size() == 4 || adr.size() == 8, "address of 4 or 8 characters");
    }
    // Entries 1 and 7 share their identifier, so the map sets both or neither.
    Require(g.Param[1].Adr == g.Param[7].Adr, "every entry of an identifier is set");
    return 0;
}
