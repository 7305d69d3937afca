#include "core/paint/FontConfigWarmUp.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <fontconfig/fontconfig.h>
#endif

namespace kembrix {

FontConfigWarmUp::FontConfigWarmUp()
{
#if defined(Q_OS_LINUX)
    // The same call Qt's font database makes first; a second call finds the configuration.
    loader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    Wait();
}

void FontConfigWarmUp::Wait()
{
    if (loader_.joinable())
        loader_.join();
}

}  // namespace kembrix
