/*
 * Delays the loading of two standard icons by handing out an icon whose engine holds only a
 * function. The first request for a picture or a size calls it, and the result is kept for later
 * requests. Other standard icons go straight to the base style.
 */
#include "core/ui/DeferredIconStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace kembrix {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> load) : load_(std::move(load)) {}

const QIcon& DeferredIconEngine::Icon()
{
    // The one place that loads; the drawing and size methods all come through here.
    if (!icon_)
        icon_ = load_();
    return *icon_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return Icon().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Icon().availableSizes(mode, state);
}

// A copy made after loading shares the loaded icon; one made before loads its own at first use.
QIconEngine* DeferredIconEngine::clone() const
{
    auto* copy = new DeferredIconEngine(load_);
    copy->icon_ = icon_;
    return copy;
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option and the widget may be gone when the icon is first drawn; the direction (the
    // one thing the icon depends on) is taken now.
    QStyleOption kept;
    // The option's direction goes first, then the widget's, then the application's.
    kept.direction = QGuiApplication::layoutDirection();
    if (option)
        kept.direction = option->direction;
    else if (widget)
        kept.direction = widget->layoutDirection();
    // A style set later replaces this one; the icon then comes from that.
    const QPointer<QStyle> base = baseStyle();
    // Everything is captured by value, as the function runs after this call has returned. If the
    // base style has been deleted by then, the pointer is null and the application's current style
    // supplies the icon.
    return QIcon(new DeferredIconEngine([base, icon, kept] {
        QStyle* style = base ? base.data() : QApplication::style();
        return style->standardIcon(icon, &kept, nullptr);
    }));
}

}  // namespace kembrix
