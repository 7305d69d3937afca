/*
 * Writes an export sheet as a workbook through libxlsxwriter. SaveSheetAsXlsx lets WriteWorkbook
 * build the file in a temporary folder, reads the finished bytes back and hands them to SaveFile
 * for the real path. Errors travel as text, and an empty string means success. Without
 * KEMBRIX_XLSX the same two functions exist, but saving only returns a message.
 */
#include "XlsxFile.h"

#if KEMBRIX_XLSX
#include "core/InputFile.h"
#include "core/SaveFile.h"

#include <QMap>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <functional>
#include <limits>
#endif

namespace kembrix {

#if KEMBRIX_XLSX

namespace {

// The number format of a number with this many decimals: "0", "0.0", "0.00", ...
lxw_format* NumberFormat(lxw_workbook* book, QMap<int, lxw_format*>& formats, int decimals)
{
    // One format per number of decimals, shared by all cells that need it: 2 gives "0.00", 0 or
    // less gives "0". The workbook owns the formats, so the map is of no use after workbook_close.
    if (!formats.contains(decimals)) {
        lxw_format* f = workbook_add_format(book);
        const QByteArray pattern = decimals > 0 ? "0." + QByteArray(decimals, '0') : QByteArray("0");
        format_set_num_format(f, pattern.constData());
        formats.insert(decimals, f);
    }
    return formats.value(decimals);
}

// A number takes precedence over the text of the same cell.
lxw_error WriteCell(lxw_worksheet* sheet, int row, int column, const ExportCell& cell, lxw_format* text,
                    const std::function<lxw_format*(int)>& number)
{
    if (cell.number)
        return worksheet_write_number(sheet, row, lxw_col_t(column), *cell.number, number(cell.decimals));
    // An empty text leaves the cell out, which counts as success.
    if (cell.text.isEmpty())
        return LXW_NO_ERROR;
    return worksheet_write_string(sheet, row, lxw_col_t(column), cell.text.toUtf8().constData(), text);
}

// The workbook into a file of a private folder; the library writes its parts there too.
QString WriteWorkbook(const QString& file, const QString& folder, const ExportSheet& sheet)
{
    // tmpdir is a plain char pointer, so the converted path needs a named buffer that outlives the
    // call.
    QByteArray tmp = folder.toLocal8Bit();
    lxw_workbook_options options{};
    options.tmpdir = tmp.data();
    lxw_workbook* book = workbook_new_opt(file.toLocal8Bit().constData(), &options);
    if (!book)
        return QStringLiteral("libxlsxwriter: Arbeitsmappe nicht anlegbar");
    lxw_worksheet* ws = workbook_add_worksheet(book, "Parameter");
    // Text cells keep their type when they are typed in again ("0301234567" stays text).
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    QMap<int, lxw_format*> formats;
    const auto number = [&](int decimals) { return NumberFormat(book, formats, decimals); };
    // Row 0 holds the comment, row 1 the headings, and rows[0] lands in row 2. The first error
    // ends the loops and is the one reported.
    lxw_error error = worksheet_write_string(ws, 0, 0, sheet.comment.toUtf8().constData(), nullptr);
    for (int c = 0; c < sheet.columns.size() && error == LXW_NO_ERROR; ++c)
        error = worksheet_write_string(ws, 1, lxw_col_t(c), sheet.columns[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < sheet.rows.size() && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < sheet.rows[r].size() && error == LXW_NO_ERROR; ++c)
            error = WriteCell(ws, r + 2, c, sheet.rows[r][c], text, number);
    }
    // Keeps the comment and the headings in view while the rows scroll.
    worksheet_freeze_panes(ws, 2, 0);
    // Called after an error too, because closing also frees the workbook; its own error counts
    // only if none came before.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    return error == LXW_NO_ERROR ? QString() : QStringLiteral("libxlsxwriter: ") + QString::fromUtf8(lxw_strerror(error));
}

}  // namespace

bool XlsxBuiltIn() { return true; }

QString SaveSheetAsXlsx(const QString& path, const ExportSheet& sheet)
{
    // Removed with its contents on every return, so a failed export leaves no partial workbook
    // there.
    QTemporaryDir folder;
    if (!folder.isValid())
        return folder.errorString();
    const QString file = folder.filePath(QStringLiteral("export.xlsx"));
    const QString error = WriteWorkbook(file, folder.path(), sheet);
    if (!error.isEmpty())
        return error;
    // The finished workbook goes to its name as every other file does: whole or not at all.
    const InputFile written = ReadInputFile(file, std::numeric_limits<qint32>::max());
    if (!written.error.isEmpty())
        return written.error;
    return SaveFile(path, written.bytes);
}

#else

bool XlsxBuiltIn() { return false; }

QString SaveSheetAsXlsx(const QString&, const ExportSheet&)
{
    return QStringLiteral("this kembrix-cli was built without libxlsxwriter");
}

#endif

}  // namespace kembrix
