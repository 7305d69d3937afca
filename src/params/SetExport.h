#pragma once
// The parameter set as a table for a spreadsheet (CSV) or a ticket (JSON): every entry of the
// table in table order with group, name, identifier, value and limits in display units,
// unit, default, whether it differs from the default, help text, the stored value and where
// the value came from.
// Reading such a CSV back (SetImport) gives the same table, so the stored value column keeps
// the digits that the display units cut off.

#include "core/Globals.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kembrix {

// Where a value came from, as the column Quelle (and the JSON's "source") names it: gelesen,
// Datei, geändert, Standard, unbekannt. An unknown value leaves Wert and Rohwert empty (null).
[[nodiscard]] QString SourceName(ValueState state);
[[nodiscard]] QString UnknownSourceName();

// The column headings of the CSV, in order.
[[nodiscard]] QStringList ExportColumns();

// The comment line before the headings names the version and installation type.
[[nodiscard]] QString ExportComment(const QString& version, const QString& art);

// Which parameters a table holds besides entry 0 (the installation type): all, or the checked.
enum class ExportedEntries { All, Checked };

// Text parameters have their value and default quoted, so that a spreadsheet that takes quoted
// fields as text keeps "0301234567" as it is.
[[nodiscard]] QString SetAsCsv(const Globals& g, ExportedEntries which = ExportedEntries::All);
[[nodiscard]] QString SetAsJson(const Globals& g, ExportedEntries which = ExportedEntries::All);

// One cell of the table for a spreadsheet: a number (shown with its decimals) or a text; an
// empty text is an empty cell.
struct ExportCell {
    QString text;
    std::optional<double> number;
    int decimals = 0;
};

// The rows of the CSV as typed cells: the values of text parameters as texts, numbers (value,
// limits, default, stored value) as numbers with the parameter's decimals.
struct ExportSheet {
    QString comment;  // as the CSV's first line
    QStringList columns;
    QVector<QVector<ExportCell>> rows;
};
ExportSheet SetAsSheet(const Globals& g, ExportedEntries which = ExportedEntries::All);

}  // namespace kembrix
