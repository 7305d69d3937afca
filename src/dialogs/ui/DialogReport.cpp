/*
 * Shows the log of an exchange in a text box, with a progress bar and a summary line below, and
 * takes the person's cancel. Text comes in through AppendLine and ExtendLastLine, which both keep
 * the view at the end. SetBusy switches between running and ready by enabling either Abbrechen or
 * OK, and later reads the state of Abbrechen to tell which it was. A cancel goes out through the
 * shared Abbruch flag and a signal, while OK empties the log and hides the window without
 * destroying it.
 */
#include "dialogs/ui/DialogReport.h"

#include "core/Session.h"
#include "core/paint/Fonts.h"
#include "core/ui/ScreenFit.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "link/ReportLog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace kembrix {

namespace {
constexpr int TwipsPerPixel = 15;
int Px(int twips)
{
    return twips / TwipsPerPixel;
}

// The window as it always was (client 6030 x 3195 twips), with two rows along its bottom edge
// for the progress bar and the summary line.
constexpr int RowHeight = 22;
constexpr int ExtraRows = 2 * RowHeight;
constexpr int ButtonLefts[] = {2040, 3360, 4680};  // Print, Abbrechen, OK

// The log's lines end with CR LF; the text box keeps one line per block.
QString AsBlocks(const QString& text)
{
    QString blocks = text;
    // The pair must go first: with single CRs replaced before it, "a\r\nb" would get two line ends
    // and show an empty line between a and b.
    blocks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    blocks.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return blocks;
}
}  // namespace

DialogReport::DialogReport(Session& g, ReportLog& log, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), g_(g), log_(log)
{
    setObjectName(QStringLiteral("DialogReport"));
    setWindowTitle(QStringLiteral("Report"));
    setSizeGripEnabled(true);
    setMinimumSize(BaseSize());
    TextBox = new QPlainTextEdit(this);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    TextBox->setAccessibleName(QStringLiteral("Protokoll"));
    TextBox->setFont(FixedPitchFont(8.25));
    TextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // long runs of dots too
    TextBox->setUndoRedoEnabled(false);
    saveMenu_ = new ReportSaveMenu(*TextBox, log_);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Fortschritt"));
    ProgressBar->setAlignment(Qt::AlignCenter);
    SetProgress(0, 0, QString());
    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    LabelSummary->setAccessibleName(QStringLiteral("Zusammenfassung"));
    LabelSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    CommandPrint = NewButton(QStringLiteral("Print"), QStringLiteral("CommandPrint"));
    CommandPrint->setEnabled(false);  // not offered: no action is bound to it
    Command_Abbruch = NewButton(QStringLiteral("Abbrechen"), QStringLiteral("Command_Abbruch"));
    OKButton = NewButton(QStringLiteral("OK"), QStringLiteral("OKButton"));
    resize(BaseSize());
    // Qt holds the resize event back until the window is shown, so the first placement is made by
    // hand.
    LayOut();
    connect(Command_Abbruch, &QPushButton::clicked, this, &DialogReport::Command_Abbruch_Click);
    connect(OKButton, &QPushButton::clicked, this, &DialogReport::OKButton_Click);
    SetBusy(false);
}

QSize DialogReport::BaseSize() { return {Px(6030), Px(3195) + ExtraRows}; }

QPushButton* DialogReport::NewButton(const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void DialogReport::LayOut()
{
    // Growth beyond the base of 402 x 257 pixels, never negative. At 500 x 300 it is 98 and 43:
    // the text box becomes 483 wide and 204 high, and the buttons move by 98 and 43.
    const int wider = qMax(0, width() - BaseSize().width());
    const int higher = qMax(0, height() - BaseSize().height());
    TextBox->setGeometry(Px(120), Px(120), Px(5775) + wider, Px(2415) + higher);
    const QList<QPushButton*> buttons = {CommandPrint, Command_Abbruch, OKButton};
    for (int k = 0; k < buttons.size(); ++k)
        buttons[k]->setGeometry(Px(ButtonLefts[k]) + wider, Px(2640) + higher, Px(1215), Px(375));
    // A strip along the bottom edge, as a status bar: the bar, then the summary.
    const int below = Px(3195) + higher;
    ProgressBar->setGeometry(Px(120), below, Px(5775) + wider, RowHeight - 4);
    LabelSummary->setGeometry(Px(120), below + RowHeight - 2, Px(5775) + wider, RowHeight - 4);
}

void DialogReport::RestoreSize(const QSize& twips)
{
    if (twips.isEmpty())
        return;
    const QRect area = AvailableArea(this);
    // The frame needs its room on the screen too.
    const QSize frame = frameGeometry().size() - size();
    const QSize wanted(Px(twips.width()), Px(twips.height()));
    // The lower bound is applied last and so wins: on a screen too small for BaseSize the window
    // still gets BaseSize.
    resize(wanted.boundedTo(area.size() - frame).expandedTo(BaseSize()));
}

// Pixels times 15 divide back exactly, so a size stored from here and given to RestoreSize loses
// nothing by rounding.
QSize DialogReport::SizeInTwips() const { return size() * TwipsPerPixel; }

void DialogReport::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void DialogReport::SetProgress(int done, int total, const QString& text)
{
    // The maximum stays at least 1, because Qt draws a range of 0 to 0 as a busy indicator instead
    // of an empty bar.
    ProgressBar->setRange(0, qMax(1, total));
    ProgressBar->setValue(total > 0 ? done : 0);
    ProgressBar->setFormat(text);
    ProgressBar->setTextVisible(total > 0);
}

void DialogReport::SetSummary(const QString& text) { LabelSummary->setText(text); }

void DialogReport::AppendLine(const QString& text)
{
    QTextCursor cursor(TextBox->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, which takes the first line; another block would
    // leave a blank line on top.
    if (!TextBox->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(AsBlocks(text));
    ScrollToEnd();
}

void DialogReport::ExtendLastLine(const QString& text)
{
    QTextCursor cursor(TextBox->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(AsBlocks(text));
    ScrollToEnd();
}

void DialogReport::ClearLog()
{
    TextBox->clear();
}

void DialogReport::ScrollToEnd()
{
    // This is the box's own cursor, so a selection made in the log is lost whenever text is added.
    QTextCursor end = TextBox->textCursor();
    end.movePosition(QTextCursor::End);
    TextBox->setTextCursor(end);
    TextBox->verticalScrollBar()->setValue(TextBox->verticalScrollBar()->maximum());
}

// With true, the summary is cleared only if Abbrechen was off before; repeating the call while it
// is on keeps the summary.
void DialogReport::SetBusy(bool busy)
{
    // A new exchange: the last one's summary no longer stands.
    if (busy && !Command_Abbruch->isEnabled())
        LabelSummary->clear();
    OKButton->setEnabled(!busy);
    Command_Abbruch->setEnabled(busy);
}

void DialogReport::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void DialogReport::ShowCancelled()
{
    if (!Command_Abbruch->isEnabled())
        return;
    Command_Abbruch->setEnabled(false);
    // Painted at once, as a running operation may be slow to return to the event loop.
    Command_Abbruch->repaint();
}

void DialogReport::Command_Abbruch_Click()
{
    // Set before the signal goes out, so that a directly connected slot already finds the flag.
    g_.Abbruch = true;
    ShowCancelled();
    emit cancelRequested();
}

void DialogReport::OKButton_Click()
{
    log_.Clear();
    ClearLog();
    // Not close(), which closeEvent would refuse.
    hide();
}

}  // namespace kembrix
