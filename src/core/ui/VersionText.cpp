/*
 * Supplies the product name and the version text, the latter from the numbers compiled in through
 * BuildVersion.h.
 */
#include "core/ui/VersionText.h"

#include "BuildVersion.h"

namespace kembrix {

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(KEMBRIX_VERSION_MAJOR)
        .arg(KEMBRIX_VERSION_MINOR)
        .arg(KEMBRIX_VERSION_PATCH);
}

QString ProductName()
{
    return QStringLiteral("KEMBRIX");
}

}  // namespace kembrix
