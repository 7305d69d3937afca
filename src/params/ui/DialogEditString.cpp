/*
 * Edits the text of one parameter. Fill loads the entry and remembers its index in Nr and its
 * Ident in ident_; OKButton_Click uses both to find the entry again, stores the text and has the
 * core reinitialise. The length is limited while typing by the validator, so OK makes no check of
 * the text itself.
 */
#include "params/ui/DialogEditString.h"

#include "core/Core.h"
#include "core/ParamType.h"
#include "core/ValueStates.h"
#include "params/HelpText.h"
#include "params/ParamValues.h"
#include "params/ui/LengthBound.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kembrix {

DialogEditString::DialogEditString(Core& core, QWidget* parent) : QDialog(parent), core_(core)
{
    setObjectName(QStringLiteral("DialogEditString"));
    setWindowTitle(QStringLiteral("Edit Parameter"));
    auto* layout = new QVBoxLayout(this);
    LabelName = new QLabel(this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    TextWert = new QLineEdit(this);
    TextWert->setObjectName(QStringLiteral("TextWert"));
    bound_ = new LengthBound(this);
    TextWert->setValidator(bound_);
    // textChanged also fires for setText, so the bound follows the text that Fill puts in as well
    // as typing.
    connect(TextWert, &QLineEdit::textChanged, bound_, &LengthBound::TextChanged);
    LabelHilfetext = new QLabel(this);
    LabelHilfetext->setObjectName(QStringLiteral("LabelHilfetext"));
    LabelHilfetext->setWordWrap(true);
    LabelHilfetext->setMinimumHeight(48);
    LabelHilfetext->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Nr = new QLineEdit(this);
    Nr->setObjectName(QStringLiteral("Nr"));
    Nr->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    layout->addWidget(LabelName);
    layout->addWidget(TextWert);
    layout->addWidget(LabelHilfetext, 1);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    connect(OKButton, &QPushButton::clicked, this, &DialogEditString::OKButton_Click);
    // Cancel only hides the dialog; the typed text stays in the field until the next Fill replaces
    // it.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

void DialogEditString::Fill(int n)
{
    if (n < 0 || n > MaxParams)
        return;
    const ParamRec& p = core_.G().Param[n];
    LabelName->setText(p.Name);
    // The bound first, so that a stored text longer than it is shown whole.
    bound_->Reset(TextLength(p.Typ), int(p.WertStr.size()));
    TextWert->setText(p.WertStr);
    Nr->setText(QString::number(n));
    ident_ = p.Ident;
    LabelHilfetext->setText(HelpTextForDisplay(p.Hilfetext));
    TextWert->setFocus();
}

void DialogEditString::OKButton_Click()
{
    const int n = Nr->text().toInt();
    // The range test must come first, since it guards the access to the entry. If the entry no
    // longer matches, the dialog closes without storing.
    if (n >= 0 && n < core_.G().ParamCount && core_.G().Param[n].Ident == ident_) {
        ParamTable& g = core_.G();
        // Has to precede SetText, after which the old text is gone.
        if (g.Param[n].WertStr != TextWert->text())
            g.ParamsChanged = true;
        SetText(g.Param[n], TextWert->text(), ValueState::Edited);
        // Comes last so that it works with the new text; it runs even when the text is unchanged.
        core_.ReInit(2);
    }
    hide();
}

}  // namespace kembrix
