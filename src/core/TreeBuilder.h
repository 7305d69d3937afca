#pragma once
// The parameter tree as data: the node list the main window shows (and the print page uses the
// same line texts). A pure function of the tables.

#include "core/Format.h"  // SignedNumberText, used with the node keys
#include "core/ParamTable.h"
#include "core/Session.h"
#include "core/VersionTable.h"

#include <QVector>

#include <functional>

namespace kembrix {

// One line of the grouped parameter list: the root, a group heading or a parameter.
struct TreeRow {
    enum Kind { Root, Group, Parameter };
    Kind kind = Root;
    int param = 0;  // index in Param; a group's is its first parameter's, the root's 0
    int group = 0;  // 1, 2, 3 ... in order of appearance; 0 for the root
};

struct TreeNode {
    QString key;        // "R", "K 3", "sK 12"
    QString parentKey;  // empty for the root
    QString text;
    bool checked = false;
    bool expanded = false;
    int level = 0;      // 0 root, 1 group, 2 parameter
};

// "Anlage", 57 blanks, "Wert", 10 blanks, "Min.", 7 blanks, "Max.", 7 blanks, "Standard".
[[nodiscard]] QString HeadingLine();

// The leading decimal number after the key's prefix ("K": from the 2nd, "sK": from the 3rd
// character), blanks ignored; 0 for the root or no number.
int NumberFromKey(const QString& key);

// True when the selected installation type's name occurs anywhere in the parameter's Anlagen.
[[nodiscard]] bool IsForAnlage(const ParamRec& p, const QString& selectedArt);

[[nodiscard]] QString ParamLine(const ParamRec& p);
[[nodiscard]] QString ParamLineShort(const ParamRec& p);

// The root, then each group followed by its parameters: those of the selected installation type
// (VersionTable::ComboArt) for which include(i) holds (every one without include). A heading that
// comes back after another one opens a new group; a parameter left out never ends a group.
// The main tree's model, the node list and the printout all group through this one function.
QVector<TreeRow> GroupedRows(const ParamTable& t, const VersionTable& v, const std::function<bool(int)>& include = {});

// Root, groups and parameters of the selected installation type, in order.
QVector<TreeNode> BuildTreeNodes(const ParamTable& t, const VersionTable& v, const Session& s);

}  // namespace kembrix
