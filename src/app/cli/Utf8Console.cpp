/*
 * Switches a Windows console to UTF-8 and undoes it on destruction.
 */
#include "Utf8Console.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace kembrix {

#if defined(Q_OS_WIN)
Utf8Console::Utf8Console()
{
    const UINT current = ::GetConsoleOutputCP();  // 0 without a console (output redirected)
    // Remembered only after a successful switch; otherwise previous_ stays 0 and the destructor
    // changes nothing.
    if (current != 0 && current != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        previous_ = current;
}

Utf8Console::~Utf8Console()
{
    if (previous_ != 0)
        ::SetConsoleOutputCP(previous_);
}
#else
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;
#endif

}  // namespace kembrix
