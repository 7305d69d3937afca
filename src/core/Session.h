#pragma once
// The state of one run beside the tables: the current parameter file, the controller's
// version, the person's answers and cancel request, the tree's own state.

#include "core/ParamTable.h"

#include <QString>
#include <array>

namespace kembrix {

struct Session {
    QString ParamFileName;
    // The version and installation type of the set that ParamFileName holds, as it was last
    // loaded or saved (ParamFileArt -1: the file names none). Speichern writes over the file
    // only while the table is still of that version and type.
    QString ParamFileVersion;
    int ParamFileArt = -1;
    int PrintCopies = 1;
    QString ReglerVersion;
    int Antwort = 0;
    std::array<bool, MaxParams + 1> NodeExpanded{};  // by group number
    bool TreeBusy = false;
    int OptionsTab = 0;
    bool Abbruch = false;

    // "Nur geänderte anzeigen": the tree and the printout show only parameters whose value
    // differs from their default.
    bool OnlyChangedShown = false;
};

}  // namespace kembrix
