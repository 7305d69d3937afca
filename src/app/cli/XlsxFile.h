#pragma once
// The exported table as an Excel workbook (libxlsxwriter), for export --xlsx. A build without
// the library (the Windows cross-build) has the command but says that it lacks the format.

#include "params/SetExport.h"

#include <QString>

namespace kembrix {

// False in a build without libxlsxwriter.
bool XlsxBuiltIn();

// Writes the sheet as one worksheet "Parameter": the comment line, the column headings, one
// row per entry; numbers as numbers shown with their decimals, texts as text cells (typed in
// again, they stay text). All or nothing, as every file the programs write. Empty on success,
// else why.
[[nodiscard]] QString SaveSheetAsXlsx(const QString& path, const ExportSheet& sheet);

}  // namespace kembrix
