/*
 * Turns the command line into a ParsedOptions: the settings for building and running the
 * simulator, or a help request, or an error text. One table declares the options to Qt's parser,
 * and small readers then check the values that need more than copying and store them in
 * SimOptions. The readers run in a chain that stops at the first failure, so at most one error is
 * reported. Options read before the failure stay filled in, so a caller has to look at error
 * before using them.
 */
#include "sim/SimOptions.h"

#include <QCommandLineParser>

namespace kembrix::sim {

namespace {

const char* const Description =
    "Simulates one KEMBRIX controller on a pseudo-terminal. The first line of standard output is\n"
    "the device path to give the program as its port; then requests are served until SIGTERM,\n"
    "SIGINT or SIGHUP (or --close-after). The records hold the defaults of the chosen version\n"
    "(or the values of --load).\n"
    "\n"
    "Answers: \"!\" + address + \"02\", status \"0\" and data (or \"?\" and a code), checksum, CR.\n"
    "Error codes: 02 mode field not \"02\"; 04 unknown command letter; 05 wrong length of the\n"
    "request; 06 wrong checksum in the request, or a non-hex digit in a number; 07 a record the\n"
    "controller does not hold.\n"
    "\n"
    "Faults (--fault): none, noanswer, checksum (answer with a wrong checksum), error:CODE (the\n"
    "error answer with CODE), half (the first half of the answer, no line end). The controller\n"
    "still performs a faulted request (a write is stored); only its answer is lost or damaged.\n"
    "Requests left out by --ignore-first are not performed at all.";

// One command-line option as plain C strings, so that the table below is constant data;
// ParseSimOptions turns each entry into a Qt option.
struct Spec {
    const char* name;
    const char* help;
    // Also the placeholder shown after the option's name in the help text.
    const char* value;  // nullptr for a flag
};

// The help text lists the options in this order. The readers below look them up again by name, so
// a name changed here has to be changed there too, or the option would read as not set.
const Spec Specs[] = {
    {"ini", "The version table (its folder holds the definition files and address maps).", "path"},
    {"version", "The version to simulate (default: the first of the table); --version alone shows the program's version.", "name"},
    {"address", "Device address; frames to other addresses get no answer (default 1).", "n"},
    {"art",
     "Installation-type number in the record of the installation-type entry "
     "(default: the value of --load, else 0).",
     "n"},
    {"load", "A parameter file (*.lpf) whose values replace the defaults, matched by Ident.", "file"},
    {"echo", "Return each request on the line before its answer (one chunk).", nullptr},
    {"echo-split", "Echo, then the answer as a second chunk 20 ms later.", nullptr},
    {"baud",
     "Pace every output character at this baud rate (10 bits per character); "
     "the answer starts when the request would have been transmitted (default: no pacing).",
     "n"},
    {"delay", "Wait this long before each answer.", "ms"},
    {"echo-storm",
     "Return each request this many times, 100 ms apart, before its answer "
     "(a line that keeps echoing).",
     "n"},
    {"fault", "none|noanswer|checksum|error:CODE|half (see above).", "kind"},
    {"fault-every", "The fault hits every Nth request (default 1: every request).", "n"},
    {"repeat", "Send each answer a second time, this long after the first (as a repeating adapter).", "ms"},
    {"repeat-every", "With --repeat: only every Nth answer is repeated (default 1: every answer).", "n"},
    {"record-delay", "Answer requests for records this much later (the version request at once).", "ms"},
    {"prompt-record", "With --record-delay: answer this record (4 hex digits; repeatable) at once.", "record"},
    {"flood-after",
     "After N requests the line streams characters without a line end for good (no more answers).", "n"},
    {"close-after", "Close the line (as an unplugged adapter) after N requests and exit.", "n"},
    {"ignore-first", "Give no answer to the first N requests (baud-rate fall-back).", "n"},
    {"ignore-writes",
     "Answer writes to this record (4 hex digits; repeatable) as done but keep its value.", "record"},
    {"silent-after",
     "Fall silent after N requests: later requests are neither answered nor carried out.", "n"},
    {"silent-for", "With --silent-after: so many requests stay silent, then answers resume (default: all).", "n"},
    {"log", "Write every request, its answer and what happened on standard error.", nullptr},
    {"dump",
     "At the end (also on SIGTERM/SIGINT) write every record as "
     "\"RRRR VVVV\" (hex, sorted) to this file.",
     "file"},
    {"link",
     "Make a symbolic link to the device at this path, print it instead of the device and "
     "remove it at the end (pseudo-terminal numbers are soon reused).",
     "path"},
    {"stats",
     "At the end write the number of requests and the CPU time spent "
     "serving them on standard error.",
     nullptr},
    {"arrivals",
     "At the end write, one line per request frame, the monotonic clock reading "
     "(CLOCK_MONOTONIC, ns) at which its first byte was read.",
     "file"},
};

// A whole number of at least min; false (with the error) for anything else.
bool ReadNumber(const QCommandLineParser& parser, const QString& name, int min, int& out, QString& error)
{
    // An option that was not given leaves out as it is, so the default already in SimOptions stays
    // in force.
    if (!parser.isSet(name)) return true;
    bool ok = false;
    // toInt also clears ok for an empty text, for trailing characters as in "20ms" and for a
    // number beyond the range of int. With min 1, "0" converts but is turned down by the
    // comparison.
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < min) {
        error = QStringLiteral("--%1 needs a whole number of at least %2, not \"%3\"")
                    .arg(name)
                    .arg(min)
                    .arg(parser.value(name));
        return false;
    }
    // Stored only after both checks, so a rejected value never reaches the options.
    out = value;
    return true;
}

bool ReadNumbers(const QCommandLineParser& parser, SimOptions& o, QString& error)
{
    // Read into a local because setup.art is optional: unset has to stay distinct from 0, as the
    // number from a parameter file is used only when none was given here.
    int art = 0;
    Behaviour& b = o.behaviour;
    // The && chain stops at the first bad number, which keeps its message from being overwritten
    // by a later one. Options where 0 makes sense have the minimum 0, while the "every Nth" counts
    // start at 1. The lower bound of art is the smallest signed 16-bit number.
    const bool ok = ReadNumber(parser, "address", 0, o.setup.address, error) &&
                    ReadNumber(parser, "art", -32768, art, error) &&
                    ReadNumber(parser, "baud", 0, o.baud, error) &&
                    ReadNumber(parser, "delay", 0, b.delayMs, error) &&
                    ReadNumber(parser, "fault-every", 1, b.fault.every, error) &&
                    ReadNumber(parser, "close-after", 0, b.closeAfter, error) &&
                    ReadNumber(parser, "ignore-first", 0, b.ignoreFirst, error) &&
                    ReadNumber(parser, "echo-storm", 0, b.echoStorm, error) &&
                    ReadNumber(parser, "silent-after", 0, b.silentAfter, error) &&
                    ReadNumber(parser, "silent-for", 0, b.silentFor, error) &&
                    ReadNumber(parser, "repeat", 0, b.repeatMs, error) &&
                    ReadNumber(parser, "repeat-every", 1, b.repeatEvery, error) &&
                    ReadNumber(parser, "flood-after", 0, b.floodAfter, error) &&
                    ReadNumber(parser, "record-delay", 0, b.recordDelayMs, error);
    // isSet decides, not the value, so an explicit "--art 0" is passed on and overrides the number
    // of a loaded file.
    if (ok && parser.isSet("art")) o.setup.art = art;
    return ok;
}

// Every value of a repeatable option of record numbers (4 hex digits).
bool ReadRecords(const QCommandLineParser& parser, const QString& name, QList<quint16>& out, QString& error)
{
    // values returns one entry for each time the option was given and an empty list when it was
    // not, so an absent option succeeds and adds nothing. Entries before a bad one have already
    // been added when the error is returned.
    for (const QString& text : parser.values(name)) {
        bool ok = false;
        // The length check also bounds the value: four hex digits give at most 0xFFFF, so the cast
        // to quint16 below loses nothing. "00A0" is accepted as record 160, "A0" is rejected.
        const uint record = text.toUInt(&ok, 16);
        if (!ok || text.size() != 4) {
            error = QStringLiteral("--%1 needs a record number of 4 hex digits, not \"%2\"").arg(name, text);
            return false;
        }
        out << quint16(record);
    }
    return true;
}

// Reads both repeatable record lists, not only the ignored writes. They end up in different
// places: the ignored writes in the options themselves, the prompt records in the behaviour.
bool ReadIgnoredWrites(const QCommandLineParser& parser, SimOptions& o, QString& error)
{
    return ReadRecords(parser, QStringLiteral("ignore-writes"), o.ignoreWrites, error) &&
           ReadRecords(parser, QStringLiteral("prompt-record"), o.behaviour.promptRecords, error);
}

bool ReadFault(const QCommandLineParser& parser, Behaviour& b, QString& error)
{
    if (!parser.isSet("fault")) return true;
    const auto fault = Fault::Parse(parser.value("fault"));
    if (!fault) {
        error = QStringLiteral("--fault takes none, noanswer, checksum, half or error:CODE, not \"%1\"")
                    .arg(parser.value("fault"));
        return false;
    }
    // Kind and code are copied one by one because ReadNumbers has already stored --fault-every in
    // the same Fault; assigning the whole parsed value would overwrite that count.
    b.fault.kind = fault->kind;
    b.fault.code = fault->code;
    return true;
}

}  // namespace

// Neither prints nor exits: help and errors go back to the caller in the result. That is why parse
// is used below and not QCommandLineParser::process, which would end the program itself.
ParsedOptions ParseSimOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const QCommandLineOption help = parser.addHelpOption();
    for (const Spec& s : Specs) {
        QCommandLineOption option(QString::fromLatin1(s.name), QString::fromLatin1(s.help));
        // Qt treats an option without a value name as a flag; with one, the option requires a
        // value.
        if (s.value) option.setValueName(QString::fromLatin1(s.value));
        parser.addOption(option);
    }
    ParsedOptions parsed;
    // Taken before parsing, so the help text is there for the caller even when the arguments are
    // wrong.
    parsed.helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.showHelp = parser.isSet(help);
    // Leaves before the checks below, so --help works without the otherwise required --ini.
    if (parsed.showHelp) return parsed;
    SimOptions& o = parsed.options;
    // value gives an empty string for an option that was not set; SetupOptions takes an empty
    // version to mean the first one in the table.
    o.setup.iniPath = parser.value("ini");
    o.setup.version = parser.value("version");
    o.setup.loadFile = parser.value("load");
    o.behaviour.echo = parser.isSet("echo");
    o.behaviour.echoSplit = parser.isSet("echo-split");
    o.log = parser.isSet("log");
    o.stats = parser.isSet("stats");
    o.dumpFile = parser.value("dump");
    o.linkPath = parser.value("link");
    o.arrivalsFile = parser.value("arrivals");
    if (o.setup.iniPath.isEmpty())
        parsed.error = QStringLiteral("--ini is required");
    else if (!parser.positionalArguments().isEmpty())
        parsed.error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
    else if (ReadNumbers(parser, o, parsed.error) && ReadIgnoredWrites(parser, o, parsed.error))
        ReadFault(parser, o.behaviour, parsed.error);
    // The result of ReadFault is not needed above, since a failure has already put its text into
    // parsed.error.
    return parsed;
}

}  // namespace kembrix::sim
