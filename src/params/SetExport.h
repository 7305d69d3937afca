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

namespace kembrix {

// Where a value came from, as the column Quelle (and the JSON's "source") names it: gelesen,
// Datei, geändert, Standard, unbekannt. An unknown value leaves Wert and Rohwert empty (null).
QString SourceName(ValueState state);
QString UnknownSourceName();

// The column headings of the CSV, in order.
QStringList ExportColumns();

// The comment line before the headings names the version and installation type.
QString ExportComment(const QString& version, const QString& art);

// Which parameters a table holds besides entry 0 (the installation type): all, or the checked.
enum class ExportedEntries { All, Checked };

QString SetAsCsv(const Globals& g, ExportedEntries which = ExportedEntries::All);
QString SetAsJson(const Globals& g, ExportedEntries which = ExportedEntries::All);

}  // namespace kembrix
