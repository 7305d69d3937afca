#pragma once
// The version table and the two selections made from it: the controller version and the
// installation type, as the main window's combo boxes hold them.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kembrix {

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

struct VersionTable {
    QVector<VersionRec> VersionTab;
    int VersionCount = 0;
    int VersionIdx = 0;

    // The main window's two lists, held here so that the engine can select "from code".
    SelectionList ComboVN;
    SelectionList ComboArt;
};

}  // namespace kembrix
