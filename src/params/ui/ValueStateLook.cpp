/*
 * Maps a value state and an exchange outcome to marks, colours and German texts. Mark, tool tip
 * and legend draw on the one table States, so a new state needs a row there; the colours are
 * chosen in switches of their own. The functions keep no state and depend only on their arguments.
 */
#include "params/ui/ValueStateLook.h"

#include <QStringList>

namespace kembrix {

namespace {
// The marks are read as Latin-1 and must stay within it; the words hold umlauts and are read as
// UTF-8.
struct StateWords {
    ValueState state;
    const char* mark;
    const char* words;
};

// The words are those of the export's state column, so the two read alike.
const StateWords States[] = {
    {ValueState::Read, "G", "gelesen: vom Regler empfangen"},
    {ValueState::Loaded, "D", "Datei: aus einer Parameterdatei geladen"},
    {ValueState::Edited, "E", "geändert: von Hand eingegeben"},
    {ValueState::Default, "S", "Standard: der Standardwert"},
    {ValueState::Unknown, "?", "unbekannt: kein gültiger Wert (grau)"},
};

const StateWords& WordsOf(ValueState state)
{
    for (const StateWords& w : States) {
        if (w.state == state)
            return w;
    }
    // The fallback for a state without a row is the Unknown entry, so that entry must stay at
    // index 4.
    return States[4];
}

const QString FailedMark = QStringLiteral("!");
const QString DifferentMark = QString(QChar(0x2260));  // ≠
}  // namespace

// The outcome adds at most one character: Read with Failed gives "G!", Loaded with Different "D≠",
// Edited without a finding "E".
QString StateMark(ValueState state, ExchangeOutcome outcome)
{
    QString mark = QString::fromLatin1(WordsOf(state).mark);
    if (outcome == ExchangeOutcome::Failed)
        mark += FailedMark;
    else if (outcome == ExchangeOutcome::Different)
        mark += DifferentMark;
    return mark;
}

// Read, Loaded and Default have no colour of their own and fall to nullopt.
std::optional<QColor> StateForeground(ValueState state)
{
    switch (state) {
    case ValueState::Edited: return QColor(0x00, 0x3c, 0xb4);
    case ValueState::Unknown: return QColor(0x80, 0x80, 0x80);
    default: return std::nullopt;
    }
}

std::optional<QColor> OutcomeBackground(ExchangeOutcome outcome)
{
    switch (outcome) {
    case ExchangeOutcome::Failed: return QColor(0xff, 0xd0, 0xd0);
    case ExchangeOutcome::Different: return QColor(0xff, 0xee, 0x99);
    case ExchangeOutcome::None: break;
    }
    return std::nullopt;
}

// The second line appears only for Failed or Different; None leaves the value's line alone.
QString StateToolTip(ValueState state, ExchangeOutcome outcome)
{
    QString tip = QStringLiteral("Wert: ") + QString::fromUtf8(WordsOf(state).words);
    if (outcome == ExchangeOutcome::Failed)
        tip += QStringLiteral("\nLetzter Austausch: fehlgeschlagen");
    else if (outcome == ExchangeOutcome::Different)
        tip += QStringLiteral("\nLetzter Austausch: Regler hat einen anderen Wert");
    return tip;
}

QString StateLegend()
{
    QStringList lines{QStringLiteral("Zeichen vor jedem Parameter:")};
    // Follows the order of the table, so a new row appears in the legend by itself. The colour
    // names further down are plain text and have to be kept in step with the colours above by
    // hand.
    for (const StateWords& w : States)
        lines << QStringLiteral("  %1  %2").arg(QString::fromLatin1(w.mark), QString::fromUtf8(w.words));
    lines << QStringLiteral("  %1  letzter Austausch fehlgeschlagen (rot hinterlegt)").arg(FailedMark)
          << QStringLiteral("  %1  Regler hat einen anderen Wert (gelb hinterlegt)").arg(DifferentMark)
          << QStringLiteral("Blau: von Hand eingegeben. Fett: vom Standardwert verschieden.");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace kembrix
