#pragma once
// The difference of two parameter sets, parameter by parameter (matched by identifier):
// values that differ, parameters that only one set holds, values outside [Min, Max].

#include "core/ParamTable.h"
#include "params/ParamFile.h"

#include <QString>
#include <QVector>

namespace kembrix {

// One parameter as a set holds it: with its definition when the definitions know it, else
// only what the file's record holds.
struct SetEntry {
    QString ident;
    bool known = false;
    ParamRec rec;  // definition and loaded value (known), or Ident, Typ, Wert, WertStr (unknown)
};

// The entries a parameter file holds, read through the definitions in g: every record whose
// key names a parameter contributes that parameter with its value in g (the file has just
// been loaded into g); other records contribute their raw value.
QVector<SetEntry> SnapshotOfFile(const ParamTable& g, const ParamFileData& file);

struct SetDiffRow {
    QString group;
    QString name;
    QString ident;
    QString unit;
    QString a;  // displayed value in set A, empty when A does not hold it
    QString b;
    bool inA = false;
    bool inB = false;
    bool changed = false;  // both hold it and the values differ
    bool outOfRangeA = false;
    bool outOfRangeB = false;
    QString min;  // limits in display units (numeric parameters)
    QString max;
    bool text = false;  // a text parameter: its values are quoted in the CSV
};

// Rows in B's order, then the parameters only A holds; only rows with a finding.
QVector<SetDiffRow> DiffSets(const QVector<SetEntry>& a, const QVector<SetEntry>& b);

// The findings of a row as one text: "geändert", "nur in A", "A außerhalb 5.0..30.0".
[[nodiscard]] QString DiffFindings(const SetDiffRow& row);

[[nodiscard]] QString DiffAsText(const QVector<SetDiffRow>& rows);
[[nodiscard]] QString DiffAsCsv(const QVector<SetDiffRow>& rows);
[[nodiscard]] QString DiffAsJson(const QVector<SetDiffRow>& rows, const QString& fileA, const QString& fileB,
                   const QString& version);

}  // namespace kembrix
