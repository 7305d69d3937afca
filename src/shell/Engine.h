#pragma once
// The engine of one program run (or one test): the tables' users wired together.
// The front end and the port are the caller's; everything else lives here.

#include "core/Core.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "params/ParamFileCommands.h"

namespace kembrix {

class Frontend;
class SerialPort;
struct Globals;

class Engine {
public:
    Engine(Globals& globals, Frontend& frontend, SerialPort& port);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The start-up set-up of link slot 1: kind 16, Adresse, Schnittstelle, "9600,o,7,1".
    [[nodiscard]] QString SetUpLink();

    Globals& g;
    Frontend& frontend;
    Timers timers;
    ReportLog log;
    Core core;
    Link link;
    ParamFileCommands files;
    Exchange exchange;
};

}  // namespace kembrix
