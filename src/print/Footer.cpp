/*
 * Composes the footer and shortens only its path until the measured line fits; date and page text
 * stay whole.
 */
#include "print/Footer.h"

namespace kembrix {

namespace {

constexpr int ShortPath = 6;  // a path this short is not shortened any further

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

}  // namespace

QString FooterDateText(const QDate& date, const QLocale& locale)
{
    const bool german = locale.language() == QLocale::German;
    // The names come from the locale; only the point after the day depends on the language.
    return locale.toString(date, german ? QStringLiteral("dddd, dd. MMMM yyyy") : QStringLiteral("dddd, dd MMMM yyyy"));
}

QString FooterDateText(const QDate& date)
{
    return FooterDateText(date, QLocale(QLocale::German, QLocale::Germany));
}

QString FooterLine(const QString& dateText, const QString& pageText, const QString& path)
{
    const QString gap(3, QLatin1Char(' '));
    return dateText + gap + pageText + gap + path;
}

QString ShortenPathStep(const QString& path)
{
    QString p = path;
    while (p.size() > ShortPath) {
        // Characters 4 to 7 become "...": one character fewer per pass.
        p = p.left(3) + QStringLiteral("...") + p.mid(7);
        // The size test comes first because index 6 exists only in a longer path.
        if (p.size() > ShortPath && IsSeparator(p.at(ShortPath)))
            break;
    }
    return p;
}

QString FitFooter(const QString& dateText, const QString& pageText, const QString& path,
                  double availableCm, double pointSize, const TextWidthCm& width)
{
    QString p = path;
    QString line = FooterLine(dateText, pageText, p);
    // Ends in any case, since each step makes the path at least one character shorter.
    while (width(line, pointSize) > availableCm && p.size() > ShortPath) {
        p = ShortenPathStep(p);
        line = FooterLine(dateText, pageText, p);
    }
    return line;
}

}  // namespace kembrix
