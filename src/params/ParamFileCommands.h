#pragma once
// Saving and loading the current table as a parameter file (ParamFileName), with the version
// question and the messages of the File menu.

#include "params/ParamFile.h"

namespace kembrix {

class Core;
struct Globals;
struct ParamFileData;

// True while the table is of the version and installation type of the set in ParamFileName:
// only then may Speichern write over that file.
bool TableMatchesFile(const Globals& g);

class ParamFileCommands {
public:
    explicit ParamFileCommands(Core& core);

    // Writes entry 0 and the entries whose value is known (or, for a received set, was read)
    // to ParamFileName; "Fehler beim schreiben von" on failure (also for a version name that
    // the file's header cannot hold). True when the file was written.
    bool SaveParamFile(SavedValues which = SavedValues::Known);
    // Reads ParamFileName into the table, asking about a version difference, and rebuilds
    // the tree; the installation type that the file names becomes the selected one. Records
    // that match no parameter are named in one warning. True when the file was read to its end.
    bool LoadParamFile();
    // The same with the file's bytes already read (standard input); ParamFileName names them
    // in the messages.
    bool LoadParamBytes(const QByteArray& bytes);

private:
    bool SelectFileInstallationType(const ParamFileData& data);

    Core& core_;
};

}  // namespace kembrix
