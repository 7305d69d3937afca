// The version table reader on any bytes: it must return normally and leave the table in the
// shape its users rely on (one list entry per version, two-character Kennung, an empty entry
// after the last version).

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
    Globals& g = fuzz::FreshTables();
    ReadVersionRecords(&device, g);

    const int versions = g.VersionCount - 1;
    Require(g.VersionCount >= 1 || (g.VersionCount == 0 && g.VersionTab.isEmpty()), "VersionCount >= 1");
    Require(g.ComboVN.items.size() == qMax(versions, 0), "one ComboVN entry per version");
    Require(versions <= 0 || g.VersionTab.size() > g.VersionCount, "an entry after the last version");
    for (int i = 1; i <= versions; ++i) {
        const VersionRec& v = g.VersionTab[i];
        Require(v.Kennung.size() == 2, "Kennung has 2 characters");
        Require(v.VersionNr == g.ComboVN.items[i - 1], "list entry is the version name");
        Require(v.Anlagearten.endsWith(QLatin1Char(' ')), "Anlagearten ends with a blank");
    }
    return 0;
}
