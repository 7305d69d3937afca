/*
 * Offers two choices and a way to cancel, without blocking: Ask fills in the texts, picks the
 * default button and shows the window, and the result arrives later in the session's Antwort. The
 * buttons, Esc and the close box all end in Answer, which stores 1, 2 or Core::ChoiceClosed and
 * hides the window.
 */
#include "dialogs/ui/DlgAuswahl.h"

#include "core/Core.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kembrix {

namespace {
int Px(int twips)
{
    return twips / 15;
}
}  // namespace

DlgAuswahl::DlgAuswahl(Session& g, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      g_(g)
{
    setObjectName(QStringLiteral("DlgAuswahl"));
    setWindowTitle(QStringLiteral("Wählen"));
    setFixedSize(Px(6030), Px(3195));
    // This text and the captions "1" and "2" are placeholders that Ask replaces before showing the
    // window.
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Px(120), Px(120), Px(5655), Px(1815));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Button1 = new QPushButton(QStringLiteral("1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(Px(120), Px(2160), Px(5775), Px(375));
    Button2 = new QPushButton(QStringLiteral("2"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(Px(120), Px(2640), Px(5775), Px(375));
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(Px(120), Px(3120), Px(5775), Px(375));
    for (QPushButton* button : {Button1, Button2, CancelButton})
        button->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Answer(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Answer(2); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Answer(Core::ChoiceClosed); });
}

// Enter takes the safe way: cancelling what the caller was about to do. A question whose own
// choices hold "Abbrechen" needs no third button; that choice is the default then.
void DlgAuswahl::ChooseSafeDefault(const QString& button1, const QString& button2)
{
    const QString cancel = QStringLiteral("Abbrechen");
    // The caption must match exactly. With "Weiter" and "Abbrechen" the second button is the safe
    // one and the third is hidden; clicking it then stores 2, not Core::ChoiceClosed.
    QPushButton* safe = button1 == cancel ? Button1 : button2 == cancel ? Button2 : CancelButton;
    CancelButton->setVisible(safe == CancelButton);
    // The third button spans pixels 208 to 233, so it needs the height of 245; without it 213 is
    // enough.
    setFixedSize(Px(6030), safe == CancelButton ? Px(3675) : Px(3195));
    for (QPushButton* button : {Button1, Button2, CancelButton})
        button->setDefault(button == safe);
    // Space presses the focused button, so focus has to agree with the default that Enter takes.
    safe->setFocus();
}

void DlgAuswahl::Ask(const QString& label, const QString& button1, const QString& button2)
{
    QString text = label;
    // Both orders of the line end become one break: "\r\n\r\n" turns into "\r\n\n" here and into
    // "\n\n" in the next step, still two breaks.
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Label1->setText(text);
    Button1->setText(button1);
    Button2->setText(button2);
    ChooseSafeDefault(button1, button2);
    show();
    raise();
    activateWindow();
}

void DlgAuswahl::Answer(int antwort)
{
    g_.Antwort = antwort;
    hide();
}

void DlgAuswahl::Cancel()
{
    // Without this test a late call would overwrite the Antwort of a question already answered.
    if (isVisible())
        Answer(Core::ChoiceClosed);
}

void DlgAuswahl::reject()
{
    Answer(Core::ChoiceClosed);
}

void DlgAuswahl::closeEvent(QCloseEvent* event)
{
    // Answer hides the window itself, so Qt need not close it as well.
    event->ignore();
    Answer(Core::ChoiceClosed);
}

}  // namespace kembrix
