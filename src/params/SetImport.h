#pragma once
// A set exported as CSV read back through the definitions: rows are matched to table entries
// by Ident (the second row of an Ident to its second entry), values are read in display
// units (the stored value column keeps the digits the display cuts off, as long as the
// displayed value was not changed), and nothing is applied unless every row is valid.

#include "core/ParamTable.h"
#include "params/Csv.h"

#include <QString>
#include <QVector>

namespace kembrix {

struct ImportProblem {
    int line = 0;  // CSV line number
    QString message;
};

// Version and installation type named by the comment line, empty when there is none.
struct ImportOrigin {
    QString version;
    QString art;
};
ImportOrigin ReadImportOrigin(const CsvTable& table);

// Checks every row against the table's definitions and applies them all (state Loaded; every
// parameter without a row, or with the source "unbekannt", becomes Unknown), or none when any
// problem was found (the problems are returned in line order).
QVector<ImportProblem> ImportSet(ParamTable& g, const CsvTable& table);

}  // namespace kembrix
