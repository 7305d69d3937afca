#pragma once
// The window shown while the program starts: the maker's logo, "presents", the product name
// and the version.

#include <QWidget>

namespace kembrix {

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    bool Painted() const { return painted_; }
    // Returns once the window has painted, at the latest after maxMs (false then). Where a
    // window manager maps the window, its first paint waits for that round trip: a show and
    // one pass of events do not paint it, and the splash would close unseen. User input waits.
    bool WaitUntilPainted(int maxMs);

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
};

}  // namespace kembrix
