#pragma once
// Owns a window that may also delete itself (Qt::WA_DeleteOnClose, its close box): as a member
// it deletes the window in the owner's member order, and it knows when the window went first.

#include <QPointer>

namespace kembrix {

template <class Window>
class OwnedWindow {
public:
    OwnedWindow() = default;
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow() { delete window_.data(); }

    // Takes window (the one held before is deleted unless it is the same).
    void Reset(Window* window)
    {
        if (window_ != window)
            delete window_.data();
        window_ = window;
    }
    Window* get() const { return window_.data(); }
    Window* operator->() const { return window_.data(); }
    explicit operator bool() const { return !window_.isNull(); }

private:
    QPointer<Window> window_;
};

}  // namespace kembrix
