#pragma once
// The parameter tree as data: the node list the main window shows (and the print page uses the
// same line texts). A pure function of the tables.

#include "core/Format.h"  // SignedNumberText, used with the node keys
#include "core/Globals.h"

#include <QVector>

namespace kembrix {

struct TreeNode {
    QString key;        // "R", "K 3", "sK 12"
    QString parentKey;  // empty for the root
    QString text;
    bool checked = false;
    bool expanded = false;
    int level = 0;      // 0 root, 1 group, 2 parameter
};

// "Anlage", 57 blanks, "Wert", 10 blanks, "Min.", 7 blanks, "Max.", 7 blanks, "Standard".
QString HeadingLine();

// The leading decimal number after the key's prefix ("K": from the 2nd, "sK": from the 3rd
// character), blanks ignored; 0 for the root or no number.
int NumberFromKey(const QString& key);

// True when the selected installation type's name occurs anywhere in the parameter's Anlagen.
bool IsForAnlage(const ParamRec& p, const QString& selectedArt);

QString ParamLine(const ParamRec& p);
QString ParamLineShort(const ParamRec& p);

// Root, groups and parameters of the selected installation type (Globals::ComboArt), in order.
QVector<TreeNode> BuildTreeNodes(const Globals& g);

}  // namespace kembrix
