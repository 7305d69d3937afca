#pragma once
// Where the folders point at the first start when nothing is stored. A program kept in its own
// folder with its version table (as on Windows) uses that folder for both. An installed
// program (<prefix>/bin/kembrix beside <prefix>/share/kembrix/) has neither the table nor a
// folder the user may write next to it: the table defaults to the installed demo and the
// parameter files to the user's home folder. On Windows the program's folder as shipped
// (zip, installer) holds the demo in examples\demo: the table defaults to it and the parameter
// files to the user's home folder.

#include <QString>

namespace kembrix {

struct DefaultFolders {
    QString inipath;   // with one trailing separator
    QString userpath;
};

// programDir with one trailing separator, as ProgramDirectory() gives it; inifile the default
// name of the version table.
DefaultFolders DefaultFoldersFor(const QString& programDir, const QString& inifile);

}  // namespace kembrix
