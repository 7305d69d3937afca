#include "core/ui/TreeHeading.h"

#include "core/Globals.h"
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
    // A numeric parameter line: name, value, unit, then "|" before minimum, maximum, default.
    ParamRec sample;
    sample.Typ = QStringLiteral("int     ");
    sample.Einheit = QStringLiteral("    ");
    const QString line = ParamLine(sample);
    const int bar1 = int(line.indexOf(QLatin1Char('|')));
    const int bar2 = int(line.indexOf(QLatin1Char('|'), bar1 + 1));
    const int bar3 = int(line.indexOf(QLatin1Char('|'), bar2 + 1));
    const int valueEnd = bar1 - int(sample.Einheit.size()) - 1;
    QString heading = QStringLiteral("Anlage");
    PlaceCaption(heading, QStringLiteral("Wert"), valueEnd + offsetChars);
    PlaceCaption(heading, QStringLiteral("Min."), bar2 - 1 + offsetChars);
    PlaceCaption(heading, QStringLiteral("Max."), bar3 - 1 + offsetChars);
    PlaceCaption(heading, QStringLiteral("Standard"), int(line.size()) - 1 + offsetChars);
    return heading;
}

}  // namespace kembrix
