#pragma once
// kembrix-cli writes UTF-8 ("°C", umlauts). A Windows console shows bytes in its code page
// (850 for German), so for the run it is switched to UTF-8 and back at the end; elsewhere the
// terminal is UTF-8 already and nothing is done.

namespace kembrix {

class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned int previous_ = 0;  // the console's code page before the run, 0: unchanged
};

}  // namespace kembrix
