#pragma once

#include "core/ParamTable.h"
#include "core/Session.h"
#include "core/VersionTable.h"

namespace kembrix {

// The tables a printout reads: the parameters, the selected version and installation type, and
// the session's file name and filter. Made implicitly from anything that holds all three.
struct PrintSource {
    template <class Tables>
    PrintSource(const Tables& all) : table(all), versions(all), session(all) {}  // NOLINT: implicit on purpose
    const ParamTable& table;
    const VersionTable& versions;
    const Session& session;
};

}  // namespace kembrix
