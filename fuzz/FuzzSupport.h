#pragma once
// Shared pieces of the fuzz targets: a front end that answers nothing, a failed-property stop
// that libFuzzer records as a crash, and the small table the address map and parameter file
// targets read into.

#include "core/Frontend.h"
#include "core/Globals.h"

#include <QByteArray>
#include <array>
#include <memory>

namespace kembrix::fuzz {

class NullFrontend : public Frontend {
public:
    void PumpEvents() override {}
    void MessageBox(const QString&) override {}
    void ShowChoice(const QString&, const QString&, const QString&) override {}
    void SetBusy(bool) override {}
};

// Stops the run with the property's name when it does not hold.
void Require(bool holds, const char* property);

// The fuzz bytes as a QByteArray without copying.
QByteArray Bytes(const uint8_t* data, size_t size);

// The tables are large, so every target keeps one set per process and empties it before
// each input instead of allocating it anew.
Globals& ProcessTables(int which = 0);
// Back to the state of a fresh Globals as far as the readers and the link can have changed it.
Globals& FreshTables(int which = 0);

// A table of a few entries of every type with known identifiers (one longer than 20
// characters, one array with Laenge 24, two entries sharing an identifier, one unchecked).
Globals& SmallTable(int which = 0);

}  // namespace kembrix::fuzz
