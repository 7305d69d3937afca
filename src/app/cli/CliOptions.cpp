/*
 * Turns the command line into a CliOptions, or into nothing and a German error text. The option
 * table feeds Qt's parser and is consulted again for the checks, so that parsing and checking
 * follow the same entries. Option values are checked before the command is read, then the command,
 * its options and its arguments, and only then are the fields filled and compared with each other.
 * The first failure ends the parse, so one message is reported at a time.
 */
#include "CliOptions.h"

#include "CliCommandTable.h"

#include <QCommandLineParser>

namespace kembrix {

namespace {
// Qt reports option names without dashes; this restores the form the user types: "v" becomes "-v"
// and "ini" becomes "--ini".
QString Dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

void AddTableOptions(QCommandLineParser& parser)
{
    for (const CliOptionEntry& entry : CliOptionTable) {
        QStringList names{QString::fromLatin1(entry.name)};
        if (entry.shortName != '\0')
            names.prepend(QString(QLatin1Char(entry.shortName)));
        // A value name makes Qt expect a value after the option; a null one in the table makes it
        // a plain switch. The description stays empty because the help text comes from CliHelp.
        parser.addOption(entry.value ? QCommandLineOption(names, QString(), QString::fromLatin1(entry.value))
                                    : QCommandLineOption(names));
    }
}

// Qt's reason in the program's words: an unknown option, or one whose value is missing.
QString ParseErrorText(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("unbekannte Option: ") + Dashed(unknown.first());
    // In the example the quotes are at 20 and 26, so mid(21, 5) yields "--ini". If Qt's wording
    // holds no quoted part, its text is passed on as it is.
    const QString qt = parser.errorText();  // "Missing value after '--ini'."
    const qsizetype from = qt.indexOf(QLatin1Char('\''));
    const qsizetype to = qt.lastIndexOf(QLatin1Char('\''));
    if (from >= 0 && to > from)
        return QStringLiteral("Option %1 braucht einen Wert").arg(qt.mid(from + 1, to - from - 1));
    return qt;
}

// An option's value that is itself an option ("--version --ini X") means the value was left
// out (and what follows is no longer what it seems: it is refused before the command is read).
bool CheckValues(const QCommandLineParser& parser, QString& error)
{
    for (const QString& name : parser.optionNames()) {
        const CliOptionEntry* entry = FindCliOption(name);
        if (!entry || !entry->value)
            continue;
        for (const QString& value : parser.values(name)) {
            // Only two dashes are refused: a single "-" must pass, since "--pdf -" means standard
            // output. "--address -5" passes here too and fails at the range check later. An empty
            // value, as in "--ini=", is refused, so an empty field later means that the option was
            // not given.
            if (value.startsWith(QLatin1String("--")) || value.isEmpty()) {
                error = QStringLiteral("Option %1 braucht einen Wert").arg(Dashed(name));
                return false;
            }
        }
    }
    return true;
}

// Every option the command does not take is refused, not ignored.
bool CheckOptionsOf(const QCommandLineParser& parser, const CliCommandEntry& command, QString& error)
{
    for (const QString& name : parser.optionNames()) {
        const CliOptionEntry* entry = FindCliOption(name);
        if (entry && !CommandTakes(command, *entry)) {
            error = QStringLiteral("Option %1 gehört nicht zu %2").arg(Dashed(name), QString::fromLatin1(command.name));
            return false;
        }
    }
    return true;
}
}  // namespace

// The names come in table order, which is the order in which RunHelp hands them on for its list.
QStringList CliCommandNames()
{
    QStringList names;
    for (const CliCommandEntry& c : CliCommandTable)
        names << QString::fromLatin1(c.name);
    return names;
}

QString CliUsage()
{
    return QStringLiteral(
        "usage: kembrix-cli [--ini PATH] [--version NAME] [--art NAME] [--device PATH] "
        "[--address N] [--choose pc|other] [--no-log] [-v|-q] [--only PATTERN...] [--uncheck IDENT]... "
        "versions | arts | show [FILE] | convert IN OUT | receive OUT | send FILE [--verify|--changed-only|--dry-run] | "
        "compare FILE | print FILE --pdf OUT [--landscape] | diff A B [--format text|csv|json] | "
        "export FILE --csv OUT|--json OUT|--xlsx OUT | import IN.csv OUT [--complete] | check | log [--since DATE] | "
        "get NAME... | set NAME=VALUE... | help [COMMAND]");
}

std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    // Options may follow the command, as in "send FILE --verify". A lone "-" still counts as an
    // argument, which "diff A -" relies on.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    AddTableOptions(parser);
    // Qt takes the first entry for the program name and skips it, so the arguments must come
    // without one. parse() returns on an error, where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("kembrix-cli")} + arguments)) {
        error = ParseErrorText(parser);
        return std::nullopt;
    }
    if (!CheckValues(parser, error))
        return std::nullopt;
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        error = QStringLiteral("Befehl fehlt");
        return std::nullopt;
    }
    CliOptions o;
    o.command = positional.takeFirst();
    o.args = positional;
    const CliCommandEntry* command = FindCliCommand(o.command);
    if (!command) {
        error = QStringLiteral("unbekannter Befehl: ") + o.command;
        return std::nullopt;
    }
    if (!CheckOptionsOf(parser, *command, error))
        return std::nullopt;
    // The commands index o.args without checking its size, as RunDiff does with args[1]. The
    // table's minArgs must therefore cover every argument a command reads unconditionally.
    if (o.args.size() < command->minArgs || o.args.size() > command->maxArgs) {
        error = QStringLiteral("falsche Anzahl Argumente für ") + o.command;
        return std::nullopt;
    }
    for (const QString& arg : o.args) {
        if (arg.isEmpty()) {
            error = QStringLiteral("leeres Argument für ") + o.command;
            return std::nullopt;
        }
    }
    // value() is empty for an option not given and the last value for a repeated one; values()
    // keeps them all, as the repeatable --uncheck and --only need.
    o.ini = parser.value(QStringLiteral("ini"));
    o.version = parser.value(QStringLiteral("version"));
    o.art = parser.value(QStringLiteral("art"));
    o.device = parser.value(QStringLiteral("device"));
    o.uncheck = parser.values(QStringLiteral("uncheck"));
    o.only = parser.values(QStringLiteral("only"));
    o.pdf = parser.value(QStringLiteral("pdf"));
    o.landscape = parser.isSet(QStringLiteral("landscape"));
    o.verbose = parser.isSet(QStringLiteral("verbose"));
    o.quiet = parser.isSet(QStringLiteral("quiet"));
    if (o.verbose && o.quiet) {
        error = QStringLiteral("-v und -q schließen einander aus");
        return std::nullopt;
    }
    if (!ReadServiceOptions(parser, o, error))
        return std::nullopt;
    // Asked with isSet because 0 is a valid address and cannot stand for "not given". toInt reads
    // decimal, so "0x10" is refused just like 256 or -1.
    if (parser.isSet(QStringLiteral("address"))) {
        bool ok = false;
        const int n = parser.value(QStringLiteral("address")).toInt(&ok);
        if (!ok || n < 0 || n > 255) {
            error = QStringLiteral("--address braucht eine Zahl von 0 bis 255");
            return std::nullopt;
        }
        o.address = n;
    }
    if (parser.isSet(QStringLiteral("choose"))) {
        const QString c = parser.value(QStringLiteral("choose"));
        if (c != QLatin1String("pc") && c != QLatin1String("other")) {
            error = QStringLiteral("--choose braucht pc oder other");
            return std::nullopt;
        }
        o.choose = c == QLatin1String("pc") ? 1 : 2;
    }
    // Runs once the fields above are filled, because it judges the command together with its
    // options.
    if (!CheckServiceCommand(o, error))
        return std::nullopt;
    // Print does not test for an empty name and would pass it on as a file path, so it is stopped
    // here, before any file is opened.
    if (o.command == QLatin1String("print") && o.pdf.isEmpty()) {
        error = QStringLiteral("print braucht --pdf OUT");
        return std::nullopt;
    }
    return o;
}

}  // namespace kembrix
