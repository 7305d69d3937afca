#include "shell/ui/FrmSplash.h"

#include "core/ui/VersionText.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kembrix {

namespace {
QLabel* NewLabel(const QString& text, const QString& name, double pointSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}
}  // namespace

FrmSplash::FrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    QLabel* logo = NewLabel(QStringLiteral("LUMAR"), QStringLiteral("imgLogo"), 16, true, frame);
    logo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logo->setMargin(6);
    layout->addWidget(logo);
    layout->addWidget(NewLabel(QStringLiteral("presents"), QStringLiteral("lblPresents"), 10, false, frame));
    layout->addWidget(NewLabel(QStringLiteral("KEMBRIX"), QStringLiteral("lblKembrix"), 32, true, frame));
    layout->addWidget(NewLabel(ProductName(), QStringLiteral("lblProductName"), 11, true, frame));
    layout->addWidget(NewLabel(QStringLiteral("Parametrierung von Anlagenreglern"),
                               QStringLiteral("lblPlatform"), 9, false, frame));
    layout->addWidget(NewLabel(VersionText(), QStringLiteral("lblVersion"), 9, false, frame));
    setFixedSize(420, 280);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

}  // namespace kembrix
