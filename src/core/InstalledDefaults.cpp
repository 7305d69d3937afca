#include "core/InstalledDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace kembrix {

DefaultFolders DefaultFoldersFor(const QString& programDir, const QString& inifile)
{
    const DefaultFolders beside{programDir, programDir};
    const QDir dir(programDir);
    if (dir.exists(inifile))
        return beside;
#if defined(Q_OS_WIN)
    // The Windows folder (zip or installer): the demo in examples\demo beside the programs;
    // "Programme" is no place to save parameter files, so they default to the user's folder.
    const QString shipped = dir.absoluteFilePath(QStringLiteral("examples/demo"));
    if (QFileInfo::exists(shipped + QLatin1Char('/') + inifile))
        return {QDir::toNativeSeparators(QDir::cleanPath(shipped)) + QDir::separator(),
                QDir::toNativeSeparators(QDir::homePath())};
#endif
    if (dir.dirName() != QLatin1String("bin"))
        return beside;
    const QString demo = QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/kembrix/examples/demo")));
    if (!QFileInfo::exists(demo + QLatin1Char('/') + inifile))
        return beside;
    return {QDir::toNativeSeparators(demo) + QDir::separator(), QDir::toNativeSeparators(QDir::homePath())};
}

}  // namespace kembrix
