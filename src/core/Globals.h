#pragma once
// The program-wide tables every subsystem reads and writes by name. The program owns one
// instance and hands it around by reference; a test builds its own.

#include <QString>
#include <QStringList>
#include <QVector>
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

// One line of the version table.
struct VersionRec {
    QString VersionNr;
    QString AdrDatei;     // "-" when the version has no address map
    QString ParamDatei;
    QString Anlagearten;  // names each followed by one blank
    QString Kennung;      // 2 characters: write letter, read letter
};

// A selection list as the main window's combo boxes hold it. Selecting an entry is done
// through Core::SelectVersion / Core::SelectInstallationType, which run the same handling as a user's pick.
struct SelectionList {
    QStringList items;
    int index = -1;  // -1: nothing selected
    [[nodiscard]] QString SelectedText() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
    void Clear() { items.clear(); index = -1; }
};

struct Globals {
    std::array<ParamRec, MaxParams + 1> Param;
    int ParamCount = 1;

    QVector<VersionRec> VersionTab;
    int VersionCount = 0;
    int VersionIdx = 0;

    // Settings (stored under the keys of the same names).
    int Adresse = 1;
    int Schnittstelle = 1;
    QString Userpath;
    QString Inipath;
    QString Inifile = QStringLiteral("VF.INI");

    QString ParamFileName;
    // The version and installation type of the set that ParamFileName holds, as it was last
    // loaded or saved (ParamFileArt -1: the file names none). Speichern writes over the file
    // only while the table is still of that version and type.
    QString ParamFileVersion;
    int ParamFileArt = -1;
    int PrintCopies = 1;
    QString ReglerVersion;
    int Antwort = 0;
    std::array<bool, MaxParams + 1> NodeExpanded{};
    std::array<bool, MaxParams + 1> NodeChecked{};
    bool TreeBusy = false;
    int OptionsTab = 0;
    bool Abbruch = false;
    // The values differ from the parameter file last saved or loaded: received, edited or
    // reset since. New definitions (a level 3 re-initialisation) clear it while no file is
    // current, and set it while one is: its values have fallen back to defaults.
    bool ParamsChanged = false;
    // By parameter index: the last exchange's outcome. Each exchange starts with every entry
    // None; new definitions (a level 3 re-initialisation) clear it too.
    std::array<ExchangeOutcome, MaxParams + 1> LastOutcome{};

    // Counts the readings of the definitions: what refers to entries by their index (an undo
    // step) belongs to one reading.
    int DefinitionsRead = 0;

    // "Nur geänderte anzeigen": the tree and the printout show only parameters whose value
    // differs from their default.
    bool OnlyChangedShown = false;

    // The main window's two lists, held here so that the engine can select "from code".
    SelectionList ComboVN;
    SelectionList ComboArt;
};

}  // namespace kembrix
