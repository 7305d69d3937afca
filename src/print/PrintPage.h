#pragma once
// The printed page as data: the list, the page shown, its header and footer and where they
// stand. The page window draws it on screen and on the printer; nothing here draws.

#include "print/Footer.h"
#include "print/PageGeometry.h"
#include "print/Pagination.h"
#include "print/PrintList.h"

#include <QString>
#include <QVector>
#include <array>
#include <functional>

namespace kembrix {

class PrintPage {
public:
    // width measures footer texts; today gives the date text of the footer.
    explicit PrintPage(TextWidthCm width, std::function<QString()> today = {});

    // Scale divisor of the page on screen (1 = 1:1, 2 = 1:2); printing uses 1.
    double Zoom = 2;
    int CurrentPage = 1;
    int PageCount = 1;
    int LinesPerPage = LinesPerPageFor(false);
    // Font sizes in points on the page window, indexed by the rounded Zoom.
    std::array<qint16, 5> FontSizesPortrait{};
    std::array<qint16, 5> FontSizesLandscape{};

    void FillFontTables();

    // Geometry of the orientation, header and footer texts.
    void Layout(const PrintSource& src, bool landscape);
    // Rebuilds the list and PageCount; the list is shown from its first line again.
    void MakeTree(const PrintSource& src);
    // Shows page CurrentPage and refreshes the footer with its page text.
    void SelectPage(const Session& s);

    [[nodiscard]] bool Landscape() const { return landscape_; }
    const PageGeometry& Geometry() const { return geometry_; }
    const QString& Header() const { return header_; }
    const QString& Footer() const { return footer_; }
    [[nodiscard]] QString CurrentPageText() const;

    // Point size on the page window, and on the sheet (the window is the sheet / Zoom).
    int FontSize() const;
    double SheetPointSize() const { return FontSize() * Zoom; }

    const QVector<PrintLine>& Lines() const { return lines_; }
    // Index (from 0) of the first line shown and the number of lines shown from it.
    int FirstShown() const { return top_ - 1; }
    int ShownCount() const;
    // Whether a later line of the whole list stands at the same level under the same parent.
    [[nodiscard]] bool HasLaterSibling(int index) const;

private:
    void BuildFooter(const Session& s);

    TextWidthCm width_;
    std::function<QString()> today_;
    bool landscape_ = false;
    PageGeometry geometry_ = PageGeometryFor(false);
    QString header_, footer_;
    QVector<PrintLine> lines_;
    QVector<bool> laterSibling_;
    int top_ = 1;  // number of the line at the top of the list
};

}  // namespace kembrix
