#pragma once
// Saving and loading the current table as a parameter file (ParamFileName), with the version
// question and the messages of the File menu.

#include <QVector>

namespace kembrix {

class Core;

class ParamFileCommands {
public:
    explicit ParamFileCommands(Core& core);

    // Writes the whole table to ParamFileName, but for the entries left out (values that could
    // not be read); "Fehler beim schreiben von" on failure. True when the file was written.
    bool SaveParamFile(const QVector<int>& leaveOut = {});
    // Reads ParamFileName into the table, asking about a version difference, and rebuilds
    // the tree. True when the file was read to its end.
    bool LoadParamFile();

private:
    Core& core_;
};

}  // namespace kembrix
