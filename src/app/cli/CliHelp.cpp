/*
 * Builds the German help text of kembrix-cli and answers questions about a single command. The
 * full text is a fixed string behind the usage line, while the help of one command is looked up by
 * name. For a help option somewhere on the command line, the arguments are first searched for the
 * command that is meant, and that name, possibly empty, is what the per-command help expects.
 * Asked-for help goes to standard output and complaints to standard error, so that piped help
 * holds no error text.
 */
#include "CliHelp.h"

#include "CliOptions.h"
#include "CommandHelp.h"
#include "TerminalText.h"

#include <cstdio>

namespace kembrix {

// Returns the text without writing it, unlike RunHelp. It ends with a line end already, whereas
// CliUsage has none, so a caller that prints CliUsage alone must add one.
QString CliHelp()
{
    // The pieces join into one literal at compile time, so each visible line needs its own \n, and
    // the leading \n\n ends the usage line and leaves a blank one. Nothing here is derived from
    // CliOptionTable or CliCommandTable: an option or command added, renamed or removed there must
    // be changed here by hand, and in CliUsage too. Descriptions start after 23 characters; a
    // longer name, such as the one for --format, is followed by two spaces instead.
    return CliUsage() + QStringLiteral(
        "\n\n"
        "Führt einen Befehl von KEMBRIX ohne Fenster aus: liest die Versionstabelle, wählt\n"
        "Reglerversion und Anlageart und arbeitet mit der Parametertabelle, Parameterdateien\n"
        "(*.lpf) oder dem Regler an der seriellen Leitung. Das Protokoll geht auf die\n"
        "Standardausgabe, Meldungen auf die Standardfehlerausgabe. Die Einstellungen werden\n"
        "gelesen, nie geschrieben.\n"
        "\n"
        "Optionen (in dieser Reihenfolge vor dem Befehl angewandt):\n"
        "  --ini PATH           die Versionstabelle für diesen Lauf (sonst die gespeicherte)\n"
        "  --version NAME       diese Reglerversion wählen (sonst die erste)\n"
        "  --art NAME           diese Anlageart wählen (sonst die erste)\n"
        "  --device PATH        das serielle Gerät hinter der gespeicherten Schnittstelle, für\n"
        "                       diesen Lauf\n"
        "  --address N          Geräteadresse 0..255 für diesen Lauf\n"
        "  --choose pc|other    die Antwort auf jede Wahl: pc = erste Schaltfläche, other = zweite\n"
        "  --only PATTERN       receive, send, compare, export, diff, print: nur die Parameter,\n"
        "                       die das Muster nennt (Ident-Muster wie 'HK1_*' oder group:NAME),\n"
        "                       sind angekreuzt (wiederholbar)\n"
        "  -v, --verbose        die Ablaufverfolgung der Leitung auf der Standardfehlerausgabe:\n"
        "                       jedes gesendete Telegramm und jede Antwort, mit Uhrzeit, Versuch\n"
        "                       und Ergebnis\n"
        "  -q, --quiet          nur Fehler und das Ergebnis ausgeben\n"
        "  --uncheck IDENT      das Häkchen jedes Parameters mit diesem Ident löschen\n"
        "                       (wiederholbar)\n"
        "  --pdf OUT            print: die zu schreibende PDF-Datei (- ist die Standardausgabe)\n"
        "  --landscape          print: Seiten im Querformat\n"
        "  --format text|csv|json  diff: die Form der Liste (sonst text); receive, send,\n"
        "                       compare, get, set: json oder csv geben das Ergebnis auf der\n"
        "                       Standardausgabe aus (eine Zeile je Parameter), das Protokoll auf\n"
        "                       der Standardfehlerausgabe\n"
        "  --csv OUT, --json OUT, --xlsx OUT  export: die zu schreibende Tabelle\n"
        "  --verify             send: jeden gesendeten Parameter zurücklesen und jede Abweichung\n"
        "                       nennen\n"
        "  --changed-only       send: erst vergleichen, nur die abweichenden Parameter\n"
        "                       schreiben, dann zurücklesen\n"
        "  --dry-run            send: vergleichen und nennen, was geschrieben würde; schreibt\n"
        "                       nichts (Status 0, wenn sich nichts ändern würde)\n"
        "  --complete           import: eine CSV ablehnen, der für einen Parameter die Zeile fehlt\n"
        "  --no-log             diesen Lauf nicht ins Service-Protokoll schreiben\n"
        "  --since DATE         log: nur Einträge ab DATE (2026-12-18 oder 2026-12-18T14:00)\n"
        "  -h, --help           diese Hilfe zeigen und enden\n"
        "  --version            (als einziges Argument) die Version des Programms zeigen und enden\n"
        "\n"
        "Befehle:\n"
        "  versions             die Reglerversionen der Versionstabelle auflisten\n"
        "  arts                 die Anlagearten der gewählten Version auflisten\n"
        "  show [FILE]          den Parameterbaum zeigen (mit den Werten von FILE)\n"
        "  convert IN OUT       die Parameterdatei IN in die Tabelle laden und sie als OUT speichern\n"
        "  receive OUT          jeden angekreuzten Parameter vom Regler empfangen, das Gelesene in\n"
        "                       OUT speichern\n"
        "  send FILE            jeden angekreuzten Parameter von FILE zum Regler senden (nie\n"
        "                       einen, der in FILE fehlt)\n"
        "  compare FILE         jeden angekreuzten Parameter von FILE mit dem Regler vergleichen\n"
        "  print FILE           die Parameterliste von FILE drucken (braucht --pdf OUT)\n"
        "  diff A B             zwei Parameterdateien nach Ident vergleichen (Status 1 bei\n"
        "                       Unterschieden; A oder B darf - sein, die Standardeingabe)\n"
        "  export FILE          den Satz von FILE als CSV, JSON oder Arbeitsmappe schreiben\n"
        "                       (braucht --csv, --json oder --xlsx)\n"
        "  import IN.csv OUT    eine exportierte CSV zurücklesen und ihre Zeilen als\n"
        "                       Parameterdatei OUT speichern\n"
        "  check                Versionstabelle, Definitionsdateien und Adresstabellen prüfen\n"
        "  log                  das Service-Protokoll auflisten\n"
        "  get NAME...          die genannten Parameter lesen (Idents oder Muster wie 'HK1_*')\n"
        "                       und jeden als IDENT = WERT EINHEIT ausgeben\n"
        "  set NAME=VALUE...    die Werte (in Anzeigeeinheiten) in die genannten Parameter\n"
        "                       schreiben und zurücklesen (Status 1 bei jeder Abweichung)\n"
        "  help [COMMAND]       die Befehle auflisten oder Aufruf, Optionen und ein Beispiel\n"
        "                       eines Befehls zeigen (wie COMMAND --help)\n"
        "\n"
        "Exit-Status: 0, wenn der Befehl wie vorgesehen endete (jeder angekreuzte Parameter\n"
        "ausgetauscht, kein Unterschied gefunden); 1, wenn er abgebrochen wurde (auch durch SIGTERM\n"
        "oder SIGHUP), eine Meldung einen Fehler nannte, ein Parameter fehlschlug oder keinen Wert\n"
        "zum Senden hatte oder nichts ausgetauscht wurde; 2 bei einem Aufruffehler.\n");
}

// Scans the raw arguments without QCommandLineParser, so it still finds the command when the line
// would not pass ParseCliOptions, for example because an argument is missing. The result is not
// checked against the command table; RunHelp does that.
QString HelpedCommand(const QStringList& arguments)
{
    // With "--ini x.ini send --help", index 0 is an option that takes a value, so index 1 is
    // skipped and "send" at index 2 is returned.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A lone "-" starts with a dash as well, so it is passed over and never taken for a
        // command.
        if (!a.startsWith(QLatin1Char('-')))
            return a;
        // With "--ini=x.ini" the value is part of the same argument, so nothing more may be
        // skipped, or the command after it would be lost. The skipped value is not looked at. If
        // the option is the last argument, the index moves past the end and the loop simply stops.
        if (!a.contains(QLatin1Char('=')) && OptionTakesValue(a))
            ++i;  // its value
    }
    return QString();
}

// The two failures are told apart by order: the name is first looked up among the known commands,
// and only a known one is asked for its help text. The statuses agree with those at the end of
// CliHelp, where 2 means a wrong call.
int RunHelp(const QString& command)
{
    const QStringList commands = CliCommandNames();
    // Empty is also what HelpedCommand returns when it finds no command, so such a result can be
    // passed on unchanged and gives the general list.
    if (command.isEmpty()) {
        WriteTerminal(stdout, CliUsage() + QStringLiteral("\n\n") + CommandListText(commands));
        return 0;
    }
    // The comparison is exact and case-sensitive: "Send" or a shortened "rec" is unknown. The
    // usage line follows the message so that the right name can be seen at once.
    if (!commands.contains(command)) {
        WriteTerminal(stderr, QStringLiteral("unbekannter Befehl: ") + command + QLatin1Char('\n') + CliUsage() + QLatin1Char('\n'));
        return 2;
    }
    const std::optional<QString> text = CommandHelpText(command);
    // Reached when a command stands in the table but CommandHelpText has nothing for it. Whoever
    // adds a command must therefore add its help as well, or "help NAME" ends here with status 1.
    if (!text) {
        WriteTerminal(stderr, QStringLiteral("kembrix-cli: keine Hilfe zu ") + command + QLatin1Char('\n'));
        return 1;
    }
    // Written as it comes, with no line end added; CommandHelpText has to supply its own.
    WriteTerminal(stdout, *text);
    return 0;
}

}  // namespace kembrix
