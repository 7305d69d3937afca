#pragma once
// Qt's test mode (the tests' main turns it on) moves the application-data folder into a folder
// of its own: "~/.qttest/..." on Linux, "...\AppData\Roaming\qttest\..." on Windows. A test
// that writes there (the service log) checks first that it is not the user's own folder.

#include <QString>

namespace kembrix::test {

inline bool InQtTestModeFolder(const QString& path)
{
#if defined(Q_OS_WIN)
    return path.contains(QLatin1String("/qttest/"));
#else
    return path.contains(QLatin1String("/.qttest/"));
#endif
}

}  // namespace kembrix::test
