#pragma once
// The parameter table: the definitions read for the selected version and installation type,
// each with its current value, and what the program keeps per parameter index beside them.

#include <QString>
#include <array>

namespace kembrix {

constexpr int MaxParams = 2000;  // Param holds entries 0..MaxParams

// Where a parameter's current value came from. Only a value that is not Unknown is sent to a
// controller or written to a file: nothing stands in for a value the program does not have.
enum class ValueState {
    Default,  // set deliberately: start-up, "Standard", a new version or installation type
    Read,     // read from the controller in this run
    Loaded,   // taken from a parameter file (or an imported table)
    Edited,   // typed by the person
    Unknown,  // a read that failed, a receive that ended before it, missing from the file loaded
};

// What the last exchange with the controller found for a parameter: nothing to note, a request
// that failed, or a controller value that differs from the PC's (a compare or a check).
enum class ExchangeOutcome { None, Failed, Different };

// One parameter as a definition record describes it, with its current value.
struct ParamRec {
    QString Rubrik;      // group heading; "NoRubrik" marks the installation-type entry
    QString Name;
    qint32 Wert = 0;     // current scaled value (numeric types)
    qint32 Min = 0;
    qint32 Max = 0;
    qint32 Std = 0;
    QString WertStr;     // current text value (string types)
    QString StdStr;
    QString Einheit;     // always 4 characters
    qint16 NachKomma = 0;
    qint16 Skala = 0;
    QString Adr;         // hexadecimal record address
    qint16 Laenge = 0;   // byte length of an array parameter, 0 for a single value
    QString Ident;
    QString Typ;         // always 8 characters
    QString Anlagen;
    QString Hilfetext;   // "\" marks a line break
    ValueState State = ValueState::Default;  // of Wert / WertStr; set with SetValueState (ValueStates.h)
};

struct ParamTable {
    std::array<ParamRec, MaxParams + 1> Param;
    int ParamCount = 1;

    // By parameter index (0: the tree's root): checked parameters are the ones received, sent,
    // compared, loaded from a file and printed.
    std::array<bool, MaxParams + 1> NodeChecked{};

    // By parameter index: the last exchange's outcome. Each exchange starts with every entry
    // None; new definitions (a level 3 re-initialisation) clear it too.
    std::array<ExchangeOutcome, MaxParams + 1> LastOutcome{};

    // The values differ from the parameter file last saved or loaded: received, edited or
    // reset since. New definitions (a level 3 re-initialisation) clear it while no file is
    // current, and set it while one is: its values have fallen back to defaults.
    bool ParamsChanged = false;

    // Counts the readings of the definitions: what refers to entries by their index (an undo
    // step) belongs to one reading.
    int DefinitionsRead = 0;
};

}  // namespace kembrix
