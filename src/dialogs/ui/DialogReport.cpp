/*
 * Builds the report window and keeps its text box in step with the log by small edits at the end
 * of the document. Text comes in through AppendLine and ExtendLastLine, which insert at a separate
 * cursor and then scroll down. SetBusy switches between the two states: an operation running, with
 * cancel as the only way to act, or finished, with OK emptying the log and hiding the window. A
 * cancel only sets the shared Abbruch flag and emits a signal; it stops nothing itself.
 */
#include "dialogs/ui/DialogReport.h"

#include "core/Globals.h"
#include "core/paint/Fonts.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "link/ReportLog.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace kembrix {

namespace {
constexpr int TwipsPerPixel = 15;
int Px(int twips)
{
    // Whole pixels, rounded toward zero: 6030 twips give 402 and 3195 give 213.
    return twips / TwipsPerPixel;
}

// The log's lines end with CR LF; the text box keeps one line per block.
QString AsBlocks(const QString& text)
{
    QString blocks = text;
    // The pairs must go first: replacing single CRs first would turn each CR LF into two line
    // breaks.
    blocks.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    blocks.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return blocks;
}
}  // namespace

DialogReport::DialogReport(Globals& g, ReportLog& log, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), g_(g), log_(log)
{
    setObjectName(QStringLiteral("DialogReport"));
    setWindowTitle(QStringLiteral("Report"));
    setFixedSize(Px(6030), Px(3195));
    TextBox = new QPlainTextEdit(this);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    TextBox->setGeometry(Px(120), Px(120), Px(5775), Px(2415));
    TextBox->setFont(FixedPitchFont(8.25));
    TextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextBox->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);  // long runs of dots too
    // With undo on, the document would also store each appended line and dot as an undo step.
    TextBox->setUndoRedoEnabled(false);
    saveMenu_ = new ReportSaveMenu(*TextBox, log_);

    CommandPrint = NewButton(QStringLiteral("Print"), QStringLiteral("CommandPrint"), 2040);
    CommandPrint->setEnabled(false);  // not offered: no action is bound to it
    Command_Abbruch = NewButton(QStringLiteral("Abbrechen"), QStringLiteral("Command_Abbruch"), 3360);
    OKButton = NewButton(QStringLiteral("OK"), QStringLiteral("OKButton"), 4680);
    connect(Command_Abbruch, &QPushButton::clicked, this, &DialogReport::Command_Abbruch_Click);
    connect(OKButton, &QPushButton::clicked, this, &DialogReport::OKButton_Click);
    SetBusy(false);
}

QPushButton* DialogReport::NewButton(const QString& caption, const QString& name, int left)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(Px(left), Px(2640), Px(1215), Px(375));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    button->setAutoDefault(false);
    return button;
}

void DialogReport::AppendLine(const QString& text)
{
    QTextCursor cursor(TextBox->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, so inserting another would leave a blank line above
    // the first text.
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
    // textCursor() returns a copy, so it has to be set back; doing so also drops a selection made
    // in the box.
    QTextCursor end = TextBox->textCursor();
    end.movePosition(QTextCursor::End);
    TextBox->setTextCursor(end);
    TextBox->verticalScrollBar()->setValue(TextBox->verticalScrollBar()->maximum());
}

void DialogReport::SetBusy(bool busy)
{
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
    // Draws the disabled button now, because a running operation may not return to the event loop
    // soon.
    Command_Abbruch->repaint();
}

void DialogReport::Command_Abbruch_Click()
{
    // Set before the signal, so that a slot connected to CancelRequested already finds Abbruch
    // true.
    g_.Abbruch = true;
    ShowCancelled();
    emit CancelRequested();
}

void DialogReport::OKButton_Click()
{
    log_.Clear();
    ClearLog();
    hide();
}

}  // namespace kembrix
