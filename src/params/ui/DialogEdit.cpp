/*
 * Lets a person edit one scaled integer as a decimal number. Fill turns the entry's value, limits
 * and default into text and remembers the target in Nr, Treedex and ident_. Each edit is judged by
 * Problem and the result shown at once; OKButton_Click judges again, scales the number back,
 * compares it with the entry's current limits, stores it and emits valueStored. Since the dialog
 * is hidden and not destroyed, Fill has to reset whatever an earlier use left behind.
 */
#include "params/ui/DialogEdit.h"

#include "core/Format.h"
#include "core/ParamTable.h"
#include "core/ValueStates.h"
#include "params/HelpText.h"
#include "params/NumberText.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kembrix {

namespace {
QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QString OutsideText(const ParamRec& p)
{
    return QStringLiteral("Wert außerhalb ") + LimitText(p.Min, p.Skala, p.NachKomma) + QStringLiteral(" … ")
           + LimitText(p.Max, p.Skala, p.NachKomma);
}

QLineEdit* NewField(const char* name, bool readOnly, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(readOnly);
    // A field only to read is no stop of the tab chain; a click still selects its text.
    if (readOnly)
        field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}
}  // namespace

DialogEdit::DialogEdit(ParamTable& g, QWidget* parent) : QDialog(parent), g_(g)
{
    setObjectName(QStringLiteral("DialogEdit"));
    setWindowTitle(QStringLiteral("Edit Parameter"));
    auto* layout = new QVBoxLayout(this);
    LabelName = NewLabel(QString(), QStringLiteral("LabelName"), this);
    QFont bold = LabelName->font();
    bold.setBold(true);
    LabelName->setFont(bold);
    layout->addWidget(LabelName);

    grid_ = new QGridLayout;
    layout->addLayout(grid_);
    // Units and captions share one label array: units take 0 to 3 from the top row down, captions
    // 7 to 4. Fill relies on this when it writes the unit into the first four labels.
    TextVon = AddNumberRow(0, 7, QStringLiteral("Minimum"), 0, "TextVon");
    TextBis = AddNumberRow(1, 6, QStringLiteral("Maximum"), 1, "TextBis");
    TextStd = AddNumberRow(2, 5, QStringLiteral("Standard"), 2, "TextStd");
    TextWert = AddNumberRow(3, 4, QString(), 3, "TextWert");
    // A line edit has no clicked signal, so a click on the default is caught in eventFilter.
    TextStd->installEventFilter(this);

    CommandStd = new QPushButton(QStringLiteral(" < |    >"), this);
    CommandStd->setObjectName(QStringLiteral("CommandStd"));
    // Keeps Enter on the OK button even while this button has the focus.
    CommandStd->setAutoDefault(false);
    CommandStd->setFixedWidth(CommandStd->sizeHint().width());
    grid_->addWidget(CommandStd, 2, 3, 2, 1, Qt::AlignVCenter);  // beside default and value

    LabelHilfetext = NewLabel(QString(), QStringLiteral("LabelHilfetext"), this);
    LabelHilfetext->setWordWrap(true);
    LabelHilfetext->setMinimumHeight(48);
    LabelHilfetext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(LabelHilfetext, 1);
    LabelProblem = NewLabel(QString(), QStringLiteral("LabelProblem"), this);
    LabelProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(LabelProblem);
    // textEdited reports typing but not setText, so code that sets the field has to update the
    // problem display itself.
    connect(TextWert, &QLineEdit::textEdited, this, &DialogEdit::CheckTyped);

    Nr = NewField("Nr", true, this);
    Treedex = NewField("Treedex", true, this);
    Nr->hide();
    Treedex->hide();
    // BuildButtons also connects CommandStd, so that button must exist by now.
    layout->addLayout(BuildButtons());
    setMinimumWidth(380);
}

// The row number also decides whether the field can be edited: rows 0 to 2 are read-only, row 3
// takes the value.
QLineEdit* DialogEdit::AddNumberRow(int row, int captionIndex, const QString& caption,
                                    int unitIndex, const char* name)
{
    LabelEinheit[captionIndex] =
        NewLabel(caption, QStringLiteral("LabelEinheit%1").arg(captionIndex), this);
    LabelEinheit[unitIndex] = NewLabel(QString(), QStringLiteral("LabelEinheit%1").arg(unitIndex), this);
    LabelEinheit[unitIndex]->setMinimumWidth(40);
    QLineEdit* field = NewField(name, row < 3, this);
    grid_->addWidget(LabelEinheit[captionIndex], row, 0);
    grid_->addWidget(field, row, 1);
    grid_->addWidget(LabelEinheit[unitIndex], row, 2);
    return field;
}

QHBoxLayout* DialogEdit::BuildButtons()
{
    auto* row = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    row->addStretch(1);
    row->addWidget(OKButton);
    row->addWidget(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &DialogEdit::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(CommandStd, &QPushButton::clicked, this, &DialogEdit::CommandStd_Click);
    return row;
}

// An index out of range leaves the dialog filled as it was.
void DialogEdit::Fill(int n, int treedex)
{
    if (n < 0 || n > MaxParams)
        return;
    const ParamRec& p = g_.Param[n];
    // Decimal places between the stored integer and the displayed number: with Skala 1 and
    // NachKomma 1, a stored 230 stands for 2.3. OKButton_Click scales back by the same sum, so the
    // two must stay in step.
    const int scale = p.Skala + p.NachKomma;
    LabelName->setText(p.Name);
    for (int i = 0; i < 4; ++i)
        LabelEinheit[i]->setText(p.Einheit);
    TextWert->setText(NumberText(p.Wert, scale));
    TextVon->setText(NumberText(p.Min, scale));
    TextBis->setText(NumberText(p.Max, scale));
    TextStd->setText(NumberText(p.Std, scale));
    LabelHilfetext->setText(HelpTextForDisplay(p.Hilfetext));
    Nr->setText(QString::number(n));
    Treedex->setText(QString::number(treedex));
    ident_ = p.Ident;
    // Clears a message left from the parameter shown before.
    ShowProblem(QString());
    TextWert->setFocus();
    TextWert->selectAll();
}

void DialogEdit::CommandStd_Click()
{
    TextWert->setText(TextStd->text());
    CheckTyped();
}

// Compares with the limits as shown in the fields, both inclusive: for 5.0 to 30.0, 30 passes and
// 30.1 doesn't. The number is handed out only when it is valid, and value may be null if just the
// message is wanted.
QString DialogEdit::Problem(double* value) const
{
    const int n = Nr->text().toInt();
    const std::optional<double> typed = ReadTypedNumber(TextWert->text());
    if (!typed)
        return QStringLiteral("Kein gültiger Wert.");
    const double low = ReadLeadingNumber(TextVon->text());
    const double high = ReadLeadingNumber(TextBis->text());
    if (*typed < low || *typed > high)
        return OutsideText(g_.Param[n]);
    if (value)
        *value = *typed;
    return QString();
}

void DialogEdit::ShowProblem(const QString& problem)
{
    LabelProblem->setText(problem);
    LabelProblem->setVisible(!problem.isEmpty());
    TextWert->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffd6d6; }"));
}

void DialogEdit::CheckTyped()
{
    ShowProblem(Problem(nullptr));
}

// The event is passed on after the default is taken over, so the field still handles the click
// itself.
bool DialogEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TextStd && event->type() == QEvent::MouseButtonRelease)
        CommandStd_Click();
    return QDialog::eventFilter(watched, event);
}

void DialogEdit::OKButton_Click()
{
    const int n = Nr->text().toInt();
    // The dialog was filled for one parameter of one table: when the entry is no longer that
    // parameter (the table was rebuilt behind it), nothing is stored.
    if (n < 0 || n >= g_.ParamCount || g_.Param[n].Ident != ident_) {
        hide();
        return;
    }
    double value = 0;
    const QString problem = Problem(&value);
    if (!problem.isEmpty()) {
        ShowProblem(problem);  // nothing stored; the person corrects or cancels
        TextWert->setFocus();
        return;
    }
    ParamRec& p = g_.Param[n];
    // Rounding is needed because 2.3 * 100 comes out just below 230 in floating point; plain
    // truncation would give 229, and the next step would turn that into 220.
    const qint64 raw = RoundHalfEven(std::pow(10.0, p.Skala + p.NachKomma) * value);
    // With Skala 1 and NachKomma 1, a typed 2.37 becomes 237, and integer division by 10 and back
    // leaves 230. Negative numbers are cut towards zero, so -237 becomes -230. Without a positive
    // Skala nothing is cut.
    const qint64 cut = p.Skala > 0 ? qint64(std::llround(std::pow(10.0, p.Skala))) : 1;
    const auto stored = qint32(raw / cut * cut);  // digits below the shown precision are cleared
    // The entry's own limits decide, not the texts shown when the dialog was filled.
    if (stored < p.Min || stored > p.Max) {
        ShowProblem(OutsideText(p));
        TextWert->setFocus();
        return;
    }
    // Compared before the value is replaced. The flag is only ever raised here, so storing an
    // equal number doesn't clear earlier changes, though the entry still becomes Edited.
    if (stored != p.Wert)
        g_.ParamsChanged = true;
    SetNumber(p, stored, ValueState::Edited);
    // Sent after storing, so that a receiver reading the entry finds the new number.
    emit valueStored(n, Treedex->text().toInt());
    hide();
}

}  // namespace kembrix
