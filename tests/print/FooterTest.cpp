#include "print/Footer.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

double FixedWidth(const QString& text, double pointSize)
{
    return text.size() * 0.6 * pointSize * 2.54 / 72.0;
}

struct ShortenCase {
    const char* path;
    const char* shortened;
};

TEST(Footer, shortenStep_dropsTheLeadingDirectory)
{
    const ShortenCase cases[] = {
        {R"(C:\Daten\Anlagen\Kunde\datei.lpf)", R"(C:\...\Anlagen\Kunde\datei.lpf)"},
        {R"(C:\...\Anlagen\Kunde\datei.lpf)", R"(C:\...\Kunde\datei.lpf)"},
        {R"(C:\...\datei.lpf)", R"(C:\...)"},           // no directory left: down to 6
        // "/home/s" are the first 7 characters: the step runs on to the next separator.
        {"/home/service/lpf/k.lpf", "/ho.../lpf/k.lpf"},
        {"/ho.../lpf/k.lpf", "/ho.../k.lpf"},
        {"abcdefghij", "abc..."},
        {"abcdef", "abcdef"},                          // 6 characters stay
        {"", ""},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(ShortenPathStep(QString::fromUtf8(c.path)).toStdString(), c.shortened) << c.path;
}

TEST(Footer, longPath_isShortenedUntilTheLineFits)
{
    const QString date = "Freitag, 18 Dezember 2026";
    const QString page = "Seite  1 von 2";
    const QString path = R"(C:\Service\Kunden\Mueller und Soehne\Heizzentrale Nord\Regler 3\werte.lpf)";
    const double available = 17.5;  // portrait: 21.0 - 2.0 - 1.5
    const QString line = FitFooter(date, page, path, available, 10, FixedWidth);
    // 82 characters fit and 45 go to date and page text; "C:\...\Heizzentrale Nord\Regler 3\..."
    // would still take 43, so four leading directories go.
    EXPECT_EQ(line, date + "   " + page + "   " + R"(C:\...\Regler 3\werte.lpf)");
    EXPECT_LE(FixedWidth(line, 10), available);
}

TEST(Footer, shortPath_andNarrowWidth)
{
    const QString fits = FitFooter("Montag, 01 Juni 2026", "Seite  1 von 1", "C:\\a\\b.lpf", 17.5, 10,
                                   FixedWidth);
    EXPECT_EQ(fits, "Montag, 01 Juni 2026   Seite  1 von 1   C:\\a\\b.lpf");
    // A line that cannot fit keeps the shortest path instead of looping.
    const QString tight = FitFooter("Montag, 01 Juni 2026", "Seite  1 von 1", "C:\\Daten\\Anlagen\\x.lpf", 1.0,
                                    10, FixedWidth);
    EXPECT_EQ(tight, "Montag, 01 Juni 2026   Seite  1 von 1   C:\\...");
    EXPECT_EQ(FitFooter("d", "p", "", 0.1, 10, FixedWidth), "d   p   ");
}

TEST(Footer, lineAsWideAsTheSpace_fitsUnshortened)
{
    // One centimetre per character: widths are exact, so "as wide as" is not rounded away.
    const auto perCharacter = [](const QString& text, double) { return double(text.size()); };
    const QString full = FooterLine("d", "p", "C:\\Daten\\Anlagen\\x.lpf");
    EXPECT_EQ(FitFooter("d", "p", "C:\\Daten\\Anlagen\\x.lpf", full.size(), 10, perCharacter), full);
    EXPECT_EQ(FitFooter("d", "p", "C:\\Daten\\Anlagen\\x.lpf", full.size() - 1, 10, perCharacter),
              "d   p   C:\\...\\Anlagen\\x.lpf");
}

TEST(Footer, date_isWrittenWithTheLanguagesNames)
{
    const QDate date(2026, 12, 18);
    EXPECT_EQ(FooterDateText(date, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("Freitag, 18. Dezember 2026"));
    EXPECT_EQ(FooterDateText(QDate(2026, 3, 2), QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("Monday, 02 March 2026"));
}

TEST(Footer, date_isGermanWhateverTheSystemsLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FooterDateText(QDate(2026, 6, 1)), QStringLiteral("Montag, 01. Juni 2026"));
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace kembrix
