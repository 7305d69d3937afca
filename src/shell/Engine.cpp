/*
 * Wires the engine's parts together. Members are constructed in the order the class declares them,
 * so timers precedes log, and core, link and log precede exchange.
 */
#include "shell/Engine.h"

namespace kembrix {

Engine::Engine(Globals& globals, Frontend& fe, SerialPort& port)
    : g(globals),
      frontend(fe),
      log(fe, timers),
      core(globals, fe),
      link(globals, timers, log, port),
      files(core),
      exchange(core, link, log)
{
}

QString Engine::SetUpLink()
{
    return link.LinkSetup(1, 16, g.Adresse, g.Schnittstelle, QStringLiteral("9600,o,7,1"));
}

}  // namespace kembrix
