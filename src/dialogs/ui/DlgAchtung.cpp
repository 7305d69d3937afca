/*
 * Asks a yes or no question without blocking: Ask shows the window and returns at once, and the
 * click later writes Antwort into the shared session and hides the window. Ask does not touch
 * Antwort, so a caller that waits for it to change must first set it to something other than 0 and
 * 1.
 */
#include "dialogs/ui/DlgAchtung.h"

#include "core/Session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kembrix {

namespace {
int Px(int twips)
{
    // 4575 x 2715 twips give a window of 305 x 181 pixels.
    return twips / 15;
}
}  // namespace

DlgAchtung::DlgAchtung(Session& g, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), g_(g)
{
    setObjectName(QStringLiteral("DlgAchtung"));
    setWindowTitle(QStringLiteral("Achtung!"));
    setFixedSize(Px(4575), Px(2715));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Px(240), Px(240), Px(2895), Px(1815));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("Ja"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Px(3240), Px(240), Px(1215), Px(375));
    CancelButton = new QPushButton(QStringLiteral("Nein"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(Px(3240), Px(720), Px(1215), Px(375));
    connect(OKButton, &QPushButton::clicked, this, [this] { Answer(1); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Answer(0); });
}

void DlgAchtung::Ask(const QString& label)
{
    Label1->setText(label);
    show();
    raise();
    activateWindow();
}

void DlgAchtung::Answer(int antwort)
{
    g_.Antwort = antwort;
    hide();
}

void DlgAchtung::closeEvent(QCloseEvent* event)
{
    // Hiding is left to Answer, so the window does not go away without an Antwort.
    event->ignore();
}

}  // namespace kembrix
