#include "core/ui/TreeHeading.h"

#include "core/ParamTable.h"
#include "core/TreeBuilder.h"

namespace kembrix {

namespace {
// Appends blanks up to the column where the caption must begin to end at `lastColumn`.
void PlaceCaption(QString& line, const QString& caption, int lastColumn)
{
    const int start = std::max<int>(int(line.size()) + 1, lastColumn - int(caption.size()) + 1);
    line += QString(start - int(line.size()), QLatin1Char(' ')) + caption;
}
}  // namespace

QString AlignedHeadingLine(int offsetChars)
{
    // A numeric parameter line whose four numbers read 0.1: each caption ends over the last
    // decimal place of its column (the columns keep their decimal points in line).
    ParamRec sample;
    sample.Typ = QStringLiteral("int     ");
    sample.Einheit = QStringLiteral("    ");
    sample.NachKomma = 1;
    sample.Wert = sample.Min = sample.Max = sample.Std = 1;
    const QString line = ParamLine(sample);
    const int bar1 = int(line.indexOf(QLatin1Char('|')));
    const int bar2 = int(line.indexOf(QLatin1Char('|'), bar1 + 1));
    const int bar3 = int(line.indexOf(QLatin1Char('|'), bar2 + 1));
    const auto lastDigit = [&](int before) { return int(line.lastIndexOf(QLatin1Char('1'), before)); };
    QString heading = QStringLiteral("Anlage");
    PlaceCaption(heading, QStringLiteral("Wert"), lastDigit(bar1) + offsetChars);
    PlaceCaption(heading, QStringLiteral("Min."), lastDigit(bar2) + offsetChars);
    PlaceCaption(heading, QStringLiteral("Max."), lastDigit(bar3) + offsetChars);
    PlaceCaption(heading, QStringLiteral("Standard"), lastDigit(-1) + offsetChars);
    return heading;
}

}  // namespace kembrix
