/*
 * Runs the poppler tools as child processes and picks words and page sizes out of their text
 * output with regular expressions. ReadPdfPages gathers the words page by page, and PdfPage::Lines
 * later groups them by height. Points are turned into centimetres while parsing, so the structures
 * hold no other unit. A failed tool run yields empty text and so an empty result.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace kembrix::test {

namespace {
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so that case ends
    // here as well.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last: done first, &amp;lt; would turn into &lt; and then wrongly into <.
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}
}  // namespace

const PdfWord* PdfPage::Word(const QString& text) const
{
    for (const PdfWord& w : words) {
        if (w.text == text)
            return &w;
    }
    return nullptr;
}

const PdfWord* PdfPage::WordStarting(const QString& start) const
{
    for (const PdfWord& w : words) {
        if (w.text.startsWith(start))
            return &w;
    }
    return nullptr;
}

QVector<PdfLine> PdfPage::Lines() const
{
    QVector<PdfWord> sorted = words;
    // Compares exact heights, since a tolerance here would not give std::sort a consistent order.
    // Nearly equal heights are merged below.
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.MiddleY() < b.MiddleY() || (a.MiddleY() == b.MiddleY() && a.left < b.left);
    });
    constexpr double SameLineCm = 0.08;
    QVector<PdfLine> lines;
    for (const PdfWord& w : sorted) {
        // The distance is taken from the first word put in the line, so a line cannot creep
        // downwards: with middles at 10.00, 10.06 and 10.10 cm the first two share a line and the
        // third starts a new one.
        if (lines.isEmpty() || qAbs(lines.last().MiddleY() - w.MiddleY()) > SameLineCm)
            lines.push_back(PdfLine{QString(), {}, w.top});
        lines.last().words << w;
    }
    // Within a line the words still stand in order of height, so they are put from left to right
    // before the text is joined.
    for (PdfLine& line : lines) {
        std::sort(line.words.begin(), line.words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
        QStringList texts;
        for (const PdfWord& w : line.words)
            texts << w.text;
        line.text = texts.join(QLatin1Char(' '));
    }
    return lines;
}

bool PdfToolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QVector<PdfPage> ReadPdfPages(const QString& pdf)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Page starts and words are matched by one pattern to keep their order, so a word belongs to
    // the page last seen. The raw string needs its own delimiter because the pattern contains a
    // bracket followed by a quote.
    static const QRegularExpression pageOrWord(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QVector<PdfPage> pages;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.push_back({});
            continue;
        }
        if (pages.isEmpty())
            continue;
        pages.last().words.push_back({Unescape(m.captured(5)), m.captured(1).toDouble() * CmPerPdfPoint,
                                      m.captured(2).toDouble() * CmPerPdfPoint,
                                      m.captured(3).toDouble() * CmPerPdfPoint,
                                      m.captured(4).toDouble() * CmPerPdfPoint});
    }
    return pages;
}

QVector<QSizeF> PdfMediaBoxes(const QString& pdf)
{
    // The page range makes pdfinfo print one numbered line per page, the form the pattern below
    // expects.
    const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), QStringLiteral("1"),
                                                          QStringLiteral("-l"), QStringLiteral("100000"), pdf});
    static const QRegularExpression box(
        R"re(Page\s+\d+\s+MediaBox:\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))re");
    QVector<QSizeF> sizes;
    for (auto it = box.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        // A MediaBox need not start at 0, so the size is the difference of its corners: 0 to
        // 595.28 points is 21.0 cm.
        sizes << QSizeF((m.captured(3).toDouble() - m.captured(1).toDouble()) * CmPerPdfPoint,
                        (m.captured(4).toDouble() - m.captured(2).toDouble()) * CmPerPdfPoint);
    }
    return sizes;
}

}  // namespace kembrix::test
