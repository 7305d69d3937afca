#pragma once
// Doubles for the window tests of printing: a sheet recorder and a PDF printer in a temp folder.

#include "print/paint/SheetSink.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

namespace kembrix::test {

// Records every sheet instead of printing it.
class RecordingSink : public SheetSink {
public:
    struct Sheet {
        int page = 0;
        QString footer;
        QString firstKey;  // key of the list line at the top of the sheet
        double zoom = 0;
    };
    QVector<Sheet> sheets;
    int documentsEnded = 0;
    bool refuse = false;

    bool PrintSheet(const PrintPage& page) override
    {
        if (refuse)
            return false;
        sheets.push_back({page.CurrentPage, page.Footer(), page.Lines().value(page.FirstShown()).key, page.Zoom});
        return true;
    }
    void EndDocument() override { ++documentsEnded; }

    QVector<int> Pages() const
    {
        QVector<int> pages;
        for (const Sheet& s : sheets)
            pages << s.page;
        return pages;
    }
};

// A printer that writes a PDF file, A4 portrait unless told otherwise.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

}  // namespace kembrix::test
