#pragma once
// Where Qt draws text through fontconfig (Linux), loading the font configuration costs a
// start-up about 5 ms, paid at the first text measured. Started before the application
// connects to the display, it runs on a thread of its own while the connection is made, and
// the first window's text finds it loaded. Elsewhere it does nothing.

#include <thread>

namespace kembrix {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();   // starts loading
    ~FontConfigWarmUp();  // waits for it
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded; call it before the first font is used, so
    // that Qt never loads it a second time beside this thread.
    void Wait();

private:
    std::thread loader_;
};

}  // namespace kembrix
