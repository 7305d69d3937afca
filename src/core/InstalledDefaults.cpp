/*
 * Picks the two starting folders: the installed demo and the home folder when the program sits in
 * a bin folder without inifile and the demo holds one, otherwise the program's own folder for
 * both.
 */
#include "core/InstalledDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace kembrix {

DefaultFolders DefaultFoldersFor(const QString& programDir, const QString& inifile)
{
    const DefaultFolders beside{programDir, programDir};
    const QDir dir(programDir);
    if (dir.exists(inifile) || dir.dirName() != QLatin1String("bin"))
        return beside;
    const QString demo = QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/kembrix/examples/demo")));
    if (!QFileInfo::exists(demo + QLatin1Char('/') + inifile))
        return beside;
    return {QDir::toNativeSeparators(demo) + QDir::separator(), QDir::toNativeSeparators(QDir::homePath())};
}

}  // namespace kembrix
