/*
 * Builds a frameless window of fixed size from centred labels and lets the caller wait for its
 * first paint. That paint sets painted_ and emits painted(), which ends the local event loop in
 * WaitUntilPainted; otherwise a timer ends it. The window must be shown before the wait, or only
 * the timer can end it.
 */
#include "shell/ui/FrmSplash.h"

#include "core/ui/VersionText.h"

#include <QFrame>
#include <QGuiApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kembrix {

namespace {
// Every other size or weight of type costs the start-up a font of its own (about 0.5 ms each,
// a bold one more), so the splash keeps to the application's font and one large size.
QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent, double pointSize = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // A size of 0 keeps the inherited font untouched.
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSizeF(pointSize);
        label->setFont(font);
    }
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
    // No margins, so the frame's border runs along the window's edge.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    QLabel* logo = NewLabel(QStringLiteral("LUMAR"), QStringLiteral("imgLogo"), frame);
    logo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    logo->setMargin(6);
    layout->addWidget(logo);
    layout->addWidget(NewLabel(QStringLiteral("presents"), QStringLiteral("lblPresents"), frame));
    layout->addWidget(NewLabel(QStringLiteral("KEMBRIX"), QStringLiteral("lblKembrix"), frame, 32));
    layout->addWidget(NewLabel(ProductName(), QStringLiteral("lblProductName"), frame));
    layout->addWidget(NewLabel(QStringLiteral("Parametrierung von Anlagenreglern"),
                               QStringLiteral("lblPlatform"), frame));
    layout->addWidget(NewLabel(VersionText(), QStringLiteral("lblVersion"), frame));
    setFixedSize(420, 280);
    // The size must be fixed before this, as rect() gives the offset: its centre is (209, 139), so
    // a 1920 x 1080 screen at the origin with centre (959, 539) puts the window at (750, 400).
    // Without a screen the position is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void FrmSplash::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Later repaints stay silent, so the signal comes once in the window's life.
    if (!painted_) {
        painted_ = true;
        emit painted();
    }
}

bool FrmSplash::WaitUntilPainted(int maxMs)
{
    // The signal does not come again, so waiting now would last until the deadline.
    if (painted_)
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the wait 5 % early
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FrmSplash::painted, &loop, &QEventLoop::quit);
    deadline.start(maxMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Both the signal and the timer end the loop in the same way; the flag tells which it was.
    return painted_;
}

}  // namespace kembrix
