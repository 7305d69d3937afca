#pragma once
// The application's style, with the icon of the menu and tool bars' extension button ("more
// items" when a bar is too narrow) loaded only when that button is drawn. Qt's own style loads
// it as a picture file when the main window's menu bar is made, and finding the reader for
// that picture loads every image format plug-in: about 1.5 ms of every start-up, for a button
// that a window of normal width never shows.

#include <QIconEngine>
#include <QProxyStyle>

#include <functional>
#include <optional>

namespace kembrix {

// An icon that is made by load at its first use (a pixmap, a size, a paint), once.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> load);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override { return false; }

private:
    const QIcon& Icon();

    std::function<QIcon()> load_;
    std::optional<QIcon> icon_;
};

class DeferredIconStyle : public QProxyStyle {
public:
    // Takes the style over (pass QApplication::style(): the one the command line or the
    // environment chose).
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace kembrix
