#pragma once
// The footer line of a printed page: date, page text and the parameter file's path, the path
// shortened from the left until the line fits the sheet.

#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>

namespace kembrix {

// Width in centimetres of the sheet of a text set in the print font at the given point size.
// The windows measure with the real font; tests pass a fixed character width.
using TextWidthCm = std::function<double(const QString& text, double pointSize)>;

// "dddd, dd MMMM yyyy" with the names of the given language; German writes the day as an
// ordinal ("Freitag, 18. Dezember 2026").
[[nodiscard]] QString FooterDateText(const QDate& date, const QLocale& locale);

// The footer's date: German, whatever the system's language.
[[nodiscard]] QString FooterDateText(const QDate& date);

// Date, three blanks, page text, three blanks, path.
[[nodiscard]] QString FooterLine(const QString& dateText, const QString& pageText, const QString& path);

// One shortening step: keeps the first 3 characters, then "...", and drops one character after
// them at a time until a path separator ("\" or "/") follows the "..." or the path has 6
// characters or fewer.
[[nodiscard]] QString ShortenPathStep(const QString& path);

// The footer line, its path shortened step by step while the line is wider than availableCm.
// A line that cannot be made narrow enough keeps the shortest path (6 characters or fewer).
[[nodiscard]] QString FitFooter(const QString& dateText, const QString& pageText, const QString& path,
                  double availableCm, double pointSize, const TextWidthCm& width);

}  // namespace kembrix
