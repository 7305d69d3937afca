#include "CliHelp.h"

#include "CliOptions.h"
#include "CommandHelp.h"
#include "TerminalText.h"

#include <cstdio>

namespace kembrix {

QString CliHelp()
{
    return CliUsage() + QStringLiteral(
        "\n\n"
        "Runs one command of KEMBRIX without windows: reads the version table, selects the\n"
        "controller version and installation type, and works on the parameter table, parameter\n"
        "files (*.lpf) or the controller on the serial line. The report log goes to standard\n"
        "output, message boxes to standard error. The settings store is read, never written.\n"
        "\n"
        "Options (applied in this order before the command):\n"
        "  --ini PATH           the version table for this run (default: the stored settings)\n"
        "  --version NAME       select this controller version (default: the first)\n"
        "  --art NAME           select this installation type (default: the first)\n"
        "  --device PATH        the serial device behind the stored port number, for this run\n"
        "  --address N          device address 0..255 for this run\n"
        "  --choose pc|other    the answer to every choice: pc = first button, other = second\n"
        "  --only PATTERN       receive, send, compare, export, diff, print: only the parameters\n"
        "                       named by the pattern (identifier glob as 'HK1_*', or group:NAME)\n"
        "                       are checked (repeatable)\n"
        "  -v, --verbose        the line's trace on standard error: every frame sent and every\n"
        "                       answer received, with the time, the attempt and the outcome\n"
        "  -q, --quiet          nothing but errors and the result\n"
        "  --uncheck IDENT      clear the check of every parameter with this identifier\n"
        "                       (repeatable)\n"
        "  --pdf OUT            print: the PDF file to write\n"
        "  --landscape          print: landscape pages\n"
        "  --format text|csv|json  diff: the form of the list (default text); receive, send,\n"
        "                       compare, get, set: json or csv print the result on standard\n"
        "                       output (a row per parameter), the report on standard error\n"
        "  --csv OUT, --json OUT, --xlsx OUT  export: the table to write\n"
        "  --verify             send: read every sent parameter back and list each difference\n"
        "  --changed-only       send: compare first, write only the parameters that differ,\n"
        "                       then read them back\n"
        "  --dry-run            send: compare and list what would be written; writes nothing\n"
        "                       (exit 0 when nothing would change)\n"
        "  --complete           import: refuse a CSV that lacks a row for any parameter\n"
        "  --no-log             leave this run out of the service log\n"
        "  --since DATE         log: only entries from DATE on (2026-12-18 or 2026-12-18T14:00)\n"
        "  -h, --help           show this help and exit\n"
        "  --version            (as the only argument) show the program's version and exit\n"
        "\n"
        "Commands:\n"
        "  versions             list the controller versions of the version table\n"
        "  arts                 list the installation types of the selected version\n"
        "  show [FILE]          show the parameter tree (with the values of FILE)\n"
        "  convert IN OUT       load parameter file IN into the table and save the table as OUT\n"
        "  receive OUT          receive every checked parameter from the controller, save what\n"
        "                       was read to OUT\n"
        "  send FILE            send every checked parameter of FILE to the controller (never one\n"
        "                       that FILE lacks)\n"
        "  compare FILE         compare every checked parameter of FILE with the controller\n"
        "  print FILE           print the parameter list of FILE (needs --pdf OUT)\n"
        "  diff A B             compare two parameter files by identifier (exit 1 on differences)\n"
        "  export FILE          write the set of FILE as CSV, JSON or a workbook (needs --csv,\n"
        "                       --json or --xlsx)\n"
        "  import IN.csv OUT    read an exported CSV back and save its rows as parameter file OUT\n"
        "  check                check the version table, definition files and address maps\n"
        "  log                  list the service log\n"
        "  get NAME...          read the named parameters (identifiers or globs as 'HK1_*') and\n"
        "                       print each as IDENT = VALUE UNIT\n"
        "  set NAME=VALUE...    write the values (display units) to the named parameters and\n"
        "                       read them back (exit 1 on any difference)\n"
        "  help [COMMAND]       list the commands, or show one's usage, options and an example\n"
        "                       (as COMMAND --help does)\n"
        "\n"
        "Exit status: 0 when the command ended as it should (every checked parameter exchanged,\n"
        "no difference found); 1 when it was cancelled (also by SIGTERM or SIGHUP), a message box\n"
        "reported an error, a parameter failed or had no value to send, or nothing was exchanged;\n"
        "2 for a usage error.\n");
}

QString HelpedCommand(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith(QLatin1Char('-')))
            return a;
        if (!a.contains(QLatin1Char('=')) && OptionTakesValue(a))
            ++i;  // its value
    }
    return QString();
}

int RunHelp(const QString& command)
{
    const QStringList commands = CliCommandNames();
    if (command.isEmpty()) {
        WriteTerminal(stdout, CliUsage() + QStringLiteral("\n\n") + CommandListText(commands));
        return 0;
    }
    if (!commands.contains(command)) {
        WriteTerminal(stderr, QStringLiteral("unbekannter Befehl: ") + command + QLatin1Char('\n') + CliUsage() + QLatin1Char('\n'));
        return 2;
    }
    const std::optional<QString> text = CommandHelpText(command);
    if (!text) {
        WriteTerminal(stderr, QStringLiteral("kembrix-cli: keine Hilfe zu ") + command + QLatin1Char('\n'));
        return 1;
    }
    WriteTerminal(stdout, *text);
    return 0;
}

}  // namespace kembrix
