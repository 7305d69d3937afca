#include "CommandHelp.h"

#include <QStringList>

namespace kembrix {

namespace {

// Every option once: its form as typed (with the value it takes) and what it does.
struct OptionRow {
    const char* name;
    const char* value;  // nullptr: the option takes no value
    const char* meaning;
};
constexpr OptionRow Options[] = {
    {"--ini", "PATH", "the version table for this run (default: the stored settings)"},
    {"--version", "NAME", "select this controller version (default: the first)"},
    {"--art", "NAME", "select this installation type (default: the first)"},
    {"--device", "PATH", "the serial device behind the stored port number, for this run"},
    {"--address", "N", "device address 0..255 for this run"},
    {"--choose", "pc|other", "the answer to every choice: pc = first button, other = second"},
    {"--uncheck", "IDENT", "clear the check of every parameter with this identifier (repeatable)"},
    {"--no-log", nullptr, "leave this run out of the service log"},
    {"--verbose", nullptr, "(-v) the line's trace on standard error: every frame sent, every answer received"},
    {"--quiet", nullptr, "(-q) nothing but errors and the result"},
    {"--only", "PATTERN", "only the parameters named (identifier glob as 'HK1_*', or group:NAME; repeatable)"},
    {"--verify", nullptr, "read every sent parameter back and list each difference"},
    {"--changed-only", nullptr, "compare first, write only the parameters that differ, then read them back"},
    {"--dry-run", nullptr, "compare and list what would be written; writes nothing (exit 0: nothing to write)"},
    {"--pdf", "OUT", "the PDF file to write (needed)"},
    {"--landscape", nullptr, "landscape pages"},
    {"--format", "text|csv|json", "the form of the list or result (default text; json, csv: the result on "
                                  "standard output, the report on standard error)"},
    {"--csv", "OUT", "write the table as CSV (UTF-8, \";\" between fields)"},
    {"--json", "OUT", "write the table as JSON"},
    {"--xlsx", "OUT", "write the table as a workbook with typed cells"},
    {"--complete", nullptr, "refuse a CSV that lacks a row for any parameter"},
    {"--since", "DATE", "only entries from DATE on (2026-12-18 or 2026-12-18T14:00)"},
};

// One row per command: its arguments, what it does, its options, an example.
struct CommandRow {
    const char* name;
    const char* arguments;
    const char* summary;
    QStringList options;
    const char* example;
};

// The options that choose the controller's definitions, and those of an exchange.
const QStringList Tables = {"--ini", "--version", "--art", "--choose"};
const QStringList Line = {"--device", "--address", "--uncheck", "--no-log", "--verbose", "--quiet"};
// Those of a command whose result a script may read.
const QStringList Result = {"--only", "--format"};

const QList<CommandRow>& Commands()
{
    static const QList<CommandRow> rows = {
        {"versions", "", "list the controller versions of the version table", {"--ini"},
         "kembrix-cli --ini examples/demo/VF.INI versions"},
        {"arts", "", "list the installation types of the selected version", {"--ini", "--version"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 arts"},
        {"show", "[FILE]", "show the parameter tree (with the values of FILE)", Tables,
         "kembrix-cli --ini examples/demo/VF.INI show examples/demo/HZR-Anlage-A2.lpf"},
        {"convert", "IN OUT", "load parameter file IN into the table and save the table as OUT", Tables,
         "kembrix-cli --ini examples/demo/VF.INI convert old.lpf new.lpf"},
        {"receive", "OUT", "receive every checked parameter from the controller, save what was read to OUT",
         Tables + Line + Result, "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 receive set.lpf"},
        {"send", "FILE", "send every checked parameter of FILE to the controller (never one that FILE lacks)",
         Tables + Line + Result + QStringList{"--verify", "--changed-only", "--dry-run"},
         "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 send --verify set.lpf"},
        {"compare", "FILE", "compare every checked parameter of FILE with the controller", Tables + Line + Result,
         "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 compare set.lpf"},
        {"print", "FILE", "print the parameter list of FILE into a PDF", QStringList{"--pdf", "--landscape", "--only"} + Tables,
         "kembrix-cli --ini examples/demo/VF.INI print set.lpf --pdf set.pdf"},
        {"diff", "A B", "compare two parameter files by identifier (exit status 1 on differences)",
         Result + Tables + QStringList{"--no-log"},
         "kembrix-cli --ini examples/demo/VF.INI diff set.lpf other.lpf --format csv > diff.csv"},
        {"export", "FILE", "write the set of FILE as a table (one of --csv, --json, --xlsx)",
         QStringList{"--csv", "--json", "--xlsx", "--only"} + Tables,
         "kembrix-cli --ini examples/demo/VF.INI export set.lpf --xlsx set.xlsx"},
        {"import", "IN.csv OUT", "read an exported CSV back and save its rows as parameter file OUT",
         {"--complete", "--ini", "--version", "--art"}, "kembrix-cli --ini examples/demo/VF.INI import set.csv set.lpf"},
        {"check", "", "check the version table, definition files and address maps", {"--ini"},
         "kembrix-cli --ini examples/demo/VF.INI check"},
        {"log", "", "list the service log, the previous file first", {"--since"}, "kembrix-cli log --since 2026-12-18"},
        {"get", "NAME...", "read the named parameters (identifiers or globs as 'HK1_*'), print each as IDENT = VALUE UNIT",
         Tables + Line + QStringList{"--format"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 --device /dev/ttyUSB0 get HK1_RaumSollTag"},
        {"set", "NAME=VALUE...", "write the values (display units) to the named parameters and read them back",
         Tables + Line + QStringList{"--format"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 --device /dev/ttyUSB0 set HK1_RaumSollTag=20,5"},
        {"help", "[COMMAND]", "list the commands, or show the usage, options and an example of one", {},
         "kembrix-cli help receive"},
    };
    return rows;
}

const CommandRow* RowOf(const QString& command)
{
    for (const CommandRow& row : Commands()) {
        if (command == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

const OptionRow* OptionOf(const QString& name)
{
    for (const OptionRow& o : Options) {
        if (name == QLatin1String(o.name))
            return &o;
    }
    return nullptr;
}

QString Typed(const OptionRow& o)
{
    return o.value ? QLatin1String(o.name) + QLatin1Char(' ') + QLatin1String(o.value) : QString::fromLatin1(o.name);
}

// "  --ini PATH            the version table ...": a value one blank after its option, the
// meaning two blanks or more after both (the completion script tells them apart so).
QString OptionLine(const OptionRow& o)
{
    return QStringLiteral("  ") + Typed(o).leftJustified(20) + QStringLiteral("  ") + QLatin1String(o.meaning)
           + QLatin1Char('\n');
}

QString Synopsis(const CommandRow& row)
{
    return QString::fromLatin1(row.name) + (*row.arguments ? QLatin1Char(' ') + QLatin1String(row.arguments) : QString());
}

}  // namespace

std::optional<QString> CommandHelpText(const QString& command)
{
    const CommandRow* row = RowOf(command);
    if (!row)
        return std::nullopt;
    QString text = QStringLiteral("usage: kembrix-cli [OPTIONS] ") + Synopsis(*row) + QStringLiteral("\n\n")
                   + QString::fromUtf8(row->summary) + QStringLiteral("\n");
    if (!row->options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const QString& name : row->options) {
            const OptionRow* o = OptionOf(name);
            text += o ? OptionLine(*o) : QStringLiteral("  ") + name + QLatin1Char('\n');
        }
    }
    return text + QStringLiteral("\nExample:\n  ") + QLatin1String(row->example) + QLatin1Char('\n');
}

QString CommandListText(const QStringList& commands)
{
    QString text = QStringLiteral("Commands:\n");
    for (const QString& command : commands) {
        const CommandRow* row = RowOf(command);
        const QString synopsis = row ? Synopsis(*row) : command;
        text += QStringLiteral("  ") + synopsis.leftJustified(20) + QLatin1Char(' ')
                + (row ? QString::fromUtf8(row->summary) : QStringLiteral("(no help)")) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nOptions:\n");
    for (const OptionRow& o : Options)
        text += OptionLine(o);
    return text + QStringLiteral("\n\"kembrix-cli help COMMAND\" or \"kembrix-cli COMMAND --help\" shows a command's "
                                 "usage, options and an example.\n");
}

bool OptionTakesValue(const QString& option)
{
    const OptionRow* o = OptionOf(option);
    return o && o->value;
}

}  // namespace kembrix
