#include "CliOptions.h"

#include <QCommandLineParser>

namespace kembrix {

namespace {
constexpr int MaxNames = 1000000;  // get, set: as many names as the command line holds
// Number of arguments each command takes: minimum and maximum.
struct CommandArity {
    const char* name;
    int min;
    int max;
};
constexpr CommandArity Commands[] = {
    {"versions", 0, 0}, {"arts", 0, 0},    {"show", 0, 1},    {"convert", 2, 2},
    {"receive", 1, 1},  {"send", 1, 1},    {"compare", 1, 1}, {"print", 1, 1},
    {"diff", 2, 2},     {"export", 1, 1},  {"import", 2, 2},  {"check", 0, 0},
    {"log", 0, 0},      {"get", 1, MaxNames}, {"set", 1, MaxNames},
};
bool TakesOnly(const QString& command)
{
    for (const char* c : {"receive", "send", "compare", "export", "diff", "print"}) {
        if (command == QLatin1String(c))
            return true;
    }
    return false;
}
}  // namespace

QString CliUsage()
{
    return QStringLiteral(
        "usage: kembrix-cli [--ini PATH] [--version NAME] [--art NAME] [--device PATH] "
        "[--address N] [--choose pc|other] [--no-log] [-v|-q] [--only PATTERN...] [--uncheck IDENT]... "
        "versions | arts | show [FILE] | convert IN OUT | receive OUT | send FILE [--verify] | "
        "compare FILE | print FILE --pdf OUT [--landscape] | diff A B [--format text|csv|json] | "
        "export FILE --csv OUT|--json OUT | import IN.csv OUT [--complete] | check | log [--since DATE] | "
        "get NAME... | set NAME=VALUE...");
}

std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption ini(QStringLiteral("ini"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption version(QStringLiteral("version"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption art(QStringLiteral("art"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption address(QStringLiteral("address"), QString(), QStringLiteral("N"));
    const QCommandLineOption choose(QStringLiteral("choose"), QString(), QStringLiteral("pc|other"));
    const QCommandLineOption uncheck(QStringLiteral("uncheck"), QString(), QStringLiteral("IDENT"));
    const QCommandLineOption only(QStringLiteral("only"), QString(), QStringLiteral("PATTERN"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption landscape(QStringLiteral("landscape"));
    const QCommandLineOption verbose(QStringList{QStringLiteral("v"), QStringLiteral("verbose")});
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    parser.addOptions({ini, version, art, device, address, choose, uncheck, only, pdf, landscape, verbose, quiet});
    AddServiceOptions(parser);

    if (!parser.parse(QStringList{QStringLiteral("kembrix-cli")} + arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    CliOptions o;
    o.ini = parser.value(ini);
    o.version = parser.value(version);
    o.art = parser.value(art);
    o.device = parser.value(device);
    o.uncheck = parser.values(uncheck);
    o.only = parser.values(only);
    o.pdf = parser.value(pdf);
    o.landscape = parser.isSet(landscape);
    o.verbose = parser.isSet(verbose);
    o.quiet = parser.isSet(quiet);
    if (o.verbose && o.quiet) {
        error = QStringLiteral("-v und -q schließen einander aus");
        return std::nullopt;
    }
    if (!ReadServiceOptions(parser, o, error))
        return std::nullopt;
    if (parser.isSet(address)) {
        bool ok = false;
        const int n = parser.value(address).toInt(&ok);
        if (!ok || n < 0 || n > 255) {
            error = QStringLiteral("--address takes a number from 0 to 255");
            return std::nullopt;
        }
        o.address = n;
    }
    if (parser.isSet(choose)) {
        const QString c = parser.value(choose);
        if (c != QLatin1String("pc") && c != QLatin1String("other")) {
            error = QStringLiteral("--choose takes pc or other");
            return std::nullopt;
        }
        o.choose = c == QLatin1String("pc") ? 1 : 2;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = QStringLiteral("missing command");
        return std::nullopt;
    }
    o.command = positional.takeFirst();
    o.args = positional;
    for (const CommandArity& c : Commands) {
        if (o.command != QLatin1String(c.name))
            continue;
        if (o.args.size() < c.min || o.args.size() > c.max) {
            error = QStringLiteral("wrong number of arguments for ") + o.command;
            return std::nullopt;
        }
        if (!CheckServiceCommand(o, error))
            return std::nullopt;
        if (!o.only.isEmpty() && !TakesOnly(o.command)) {
            error = QStringLiteral("--only gehört zu receive, send, compare, export, diff und print");
            return std::nullopt;
        }
        if (o.command == QLatin1String("print") && o.pdf.isEmpty()) {
            error = QStringLiteral("print needs --pdf OUT");
            return std::nullopt;
        }
        return o;
    }
    error = QStringLiteral("unknown command: ") + o.command;
    return std::nullopt;
}

}  // namespace kembrix
