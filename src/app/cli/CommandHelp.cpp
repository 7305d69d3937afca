/*
 * Builds the help texts from two constant tables, Options and the rows of Commands(). A command
 * row refers to its options by name only; RowOf and OptionOf resolve names by exact,
 * case-sensitive comparison, and Typed, OptionLine and Synopsis turn what they find into text.
 * CommandHelpText and CommandListText are both put together from these pieces, so an option reads
 * the same in either. Names, arguments, values and examples are converted as Latin-1 and must stay
 * ASCII; summaries and meanings are converted as UTF-8 and may hold umlauts.
 */
#include "CommandHelp.h"

#include <QStringList>

namespace kembrix {

namespace {

// Every option once: its form as typed (with the value it takes) and what it does.
struct OptionRow {
    // The key OptionOf compares with, leading dashes included. Short forms such as -v stand only
    // in the meaning and are not found.
    const char* name;
    const char* value;  // nullptr: the option takes no value
    const char* meaning;
};
// CommandListText prints the rows in this order, so a new option belongs next to its relatives.
constexpr OptionRow Options[] = {
    {"--ini", "PATH", "die Versionstabelle für diesen Lauf (sonst die gespeicherte)"},
    {"--version", "NAME", "diese Reglerversion wählen (sonst die erste)"},
    {"--art", "NAME", "diese Anlageart wählen (sonst die erste)"},
    {"--device", "PATH", "das serielle Gerät hinter der gespeicherten Schnittstelle, für diesen Lauf"},
    {"--address", "N", "Geräteadresse 0..255 für diesen Lauf"},
    {"--choose", "pc|other", "die Antwort auf jede Wahl: pc = erste Schaltfläche, other = zweite"},
    {"--uncheck", "IDENT", "das Häkchen jedes Parameters mit diesem Ident löschen (wiederholbar)"},
    {"--no-log", nullptr, "diesen Lauf nicht ins Service-Protokoll schreiben"},
    {"--verbose", nullptr, "(-v) die Ablaufverfolgung der Leitung auf der Standardfehlerausgabe: jedes gesendete Telegramm, jede Antwort"},
    {"--quiet", nullptr, "(-q) nur Fehler und das Ergebnis ausgeben"},
    {"--only", "PATTERN", "nur die genannten Parameter (Ident-Muster wie 'HK1_*' oder group:NAME; wiederholbar)"},
    {"--verify", nullptr, "jeden gesendeten Parameter zurücklesen und jede Abweichung nennen"},
    {"--changed-only", nullptr, "erst vergleichen, nur die abweichenden Parameter schreiben, dann zurücklesen"},
    {"--dry-run", nullptr, "vergleichen und nennen, was geschrieben würde; schreibt nichts (Status 0: nichts zu schreiben)"},
    {"--pdf", "OUT", "die zu schreibende PDF-Datei (nötig; - ist die Standardausgabe)"},
    {"--landscape", nullptr, "Seiten im Querformat"},
    {"--format", "text|csv|json", "die Form der Liste oder des Ergebnisses (sonst text; json, csv: das Ergebnis auf "
                                  "der Standardausgabe, das Protokoll auf der Standardfehlerausgabe)"},
    {"--csv", "OUT", "die Tabelle als CSV schreiben (UTF-8, \";\" zwischen den Feldern)"},
    {"--json", "OUT", "die Tabelle als JSON schreiben"},
    {"--xlsx", "OUT", "die Tabelle als Arbeitsmappe mit typisierten Zellen schreiben"},
    {"--complete", nullptr, "eine CSV ablehnen, der für einen Parameter die Zeile fehlt"},
    {"--since", "DATE", "nur Einträge ab DATE (2026-12-18 oder 2026-12-18T14:00)"},
};

// One row per command: its arguments, what it does, its options, an example.
struct CommandRow {
    const char* name;
    // Empty, not nullptr, for a command without arguments: Synopsis reads the first character.
    const char* arguments;
    const char* summary;
    // Names out of Options, in the order the command's help lists them; a name without a row there
    // is printed without a meaning.
    QStringList options;
    const char* example;
};

// The options that choose the controller's definitions, and those of an exchange.
const QStringList Tables = {"--ini", "--version", "--art", "--choose"};
// Shared by receive, send, compare, get and set: a name added here shows up in the help of all
// five.
const QStringList Line = {"--device", "--address", "--uncheck", "--no-log", "--verbose", "--quiet"};
// Those of a command whose result a script may read.
const QStringList Result = {"--only", "--format"};

// The rows are put together on the first call from Tables, Line and Result, which are initialised
// at program start. A call from a static initialiser of another source file could therefore find
// those lists still empty.
const QList<CommandRow>& Commands()
{
    // Static and const, so that the pointers RowOf returns into the list stay valid after the
    // call.
    static const QList<CommandRow> rows = {
        {"versions", "", "die Reglerversionen der Versionstabelle auflisten", {"--ini"},
         "kembrix-cli --ini examples/demo/VF.INI versions"},
        {"arts", "", "die Anlagearten der gewählten Version auflisten", {"--ini", "--version"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 arts"},
        {"show", "[FILE]", "den Parameterbaum zeigen (mit den Werten von FILE)", Tables,
         "kembrix-cli --ini examples/demo/VF.INI show examples/demo/HZR-Anlage-A2.lpf"},
        {"convert", "IN OUT", "die Parameterdatei IN in die Tabelle laden und die Tabelle als OUT speichern", Tables,
         "kembrix-cli --ini examples/demo/VF.INI convert old.lpf new.lpf"},
        {"receive", "OUT", "jeden angekreuzten Parameter vom Regler empfangen, das Gelesene in OUT speichern",
         Tables + Line + Result, "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 receive set.lpf"},
        {"send", "FILE", "jeden angekreuzten Parameter von FILE zum Regler senden (nie einen, der in FILE fehlt)",
         Tables + Line + Result + QStringList{"--verify", "--changed-only", "--dry-run"},
         "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 send --verify set.lpf"},
        {"compare", "FILE", "jeden angekreuzten Parameter von FILE mit dem Regler vergleichen", Tables + Line + Result,
         "kembrix-cli --ini examples/demo/VF.INI --device /dev/ttyUSB0 compare set.lpf"},
        {"print", "FILE", "die Parameterliste von FILE in ein PDF drucken", QStringList{"--pdf", "--landscape", "--only"} + Tables,
         "kembrix-cli --ini examples/demo/VF.INI print set.lpf --pdf set.pdf"},
        {"diff", "A B", "zwei Parameterdateien nach Ident vergleichen (Status 1 bei Unterschieden; A oder B darf - sein, die Standardeingabe)",
         Result + Tables + QStringList{"--no-log"},
         "kembrix-cli --ini examples/demo/VF.INI diff set.lpf other.lpf --format csv > diff.csv"},
        {"export", "FILE", "den Satz von FILE als Tabelle schreiben (eine von --csv, --json, --xlsx)",
         QStringList{"--csv", "--json", "--xlsx", "--only"} + Tables,
         "kembrix-cli --ini examples/demo/VF.INI export set.lpf --xlsx set.xlsx"},
        {"import", "IN.csv OUT", "eine exportierte CSV zurücklesen und ihre Zeilen als Parameterdatei OUT speichern",
         {"--complete", "--ini", "--version", "--art"}, "kembrix-cli --ini examples/demo/VF.INI import set.csv set.lpf"},
        {"check", "", "Versionstabelle, Definitionsdateien und Adresstabellen prüfen", {"--ini"},
         "kembrix-cli --ini examples/demo/VF.INI check"},
        {"log", "", "das Service-Protokoll auflisten, die vorige Datei zuerst", {"--since"}, "kembrix-cli log --since 2026-12-18"},
        {"get", "NAME...", "die genannten Parameter lesen (Idents oder Muster wie 'HK1_*'), jeden als IDENT = WERT EINHEIT ausgeben",
         Tables + Line + QStringList{"--format"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 --device /dev/ttyUSB0 get HK1_RaumSollTag"},
        {"set", "NAME=VALUE...", "die Werte (in Anzeigeeinheiten) in die genannten Parameter schreiben und zurücklesen",
         Tables + Line + QStringList{"--format"},
         "kembrix-cli --ini examples/demo/VF.INI --version KMR-003.0 --device /dev/ttyUSB0 set HK1_RaumSollTag=20,5"},
        {"help", "[COMMAND]", "die Befehle auflisten oder Aufruf, Optionen und ein Beispiel eines Befehls zeigen", {},
         "kembrix-cli help receive"},
    };
    return rows;
}

// A linear search for the exact name; nullptr when no row has it, which each caller has to handle.
const CommandRow* RowOf(const QString& command)
{
    for (const CommandRow& row : Commands()) {
        if (command == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Expects the long form with its dashes: "--ini" is found, while "ini", "-v" and "--ini=PATH" give
// nullptr.
const OptionRow* OptionOf(const QString& name)
{
    for (const OptionRow& o : Options) {
        if (name == QLatin1String(o.name))
            return &o;
    }
    return nullptr;
}

// Gives "--ini PATH" for an option with a value and "--verify" for one whose value is nullptr.
QString Typed(const OptionRow& o)
{
    return o.value ? QLatin1String(o.name) + QLatin1Char(' ') + QLatin1String(o.value) : QString::fromLatin1(o.name);
}

// "  --ini PATH            the version table ...": a value one blank after its option, the
// meaning two blanks or more after both (the completion script tells them apart so).
QString OptionLine(const OptionRow& o)
{
    // leftJustified pads but never cuts. "--ini PATH" has 10 characters and gets 10 blanks plus
    // the fixed two, so its meaning starts after 24 characters; "--format text|csv|json" has 22,
    // and the fixed two blanks alone keep its meaning apart.
    return QStringLiteral("  ") + Typed(o).leftJustified(20) + QStringLiteral("  ") + QString::fromUtf8(o.meaning)
           + QLatin1Char('\n');
}

QString Synopsis(const CommandRow& row)
{
    // The blank is added only with arguments: "diff" and "A B" give "diff A B", while "check"
    // stays without a trailing blank.
    return QString::fromLatin1(row.name) + (*row.arguments ? QLatin1Char(' ') + QLatin1String(row.arguments) : QString());
}

}  // namespace

// The text runs from usage and summary through the options to the example. An unknown command
// yields nullopt rather than an empty text, so the caller can tell it from help that exists.
std::optional<QString> CommandHelpText(const QString& command)
{
    const CommandRow* row = RowOf(command);
    if (!row)
        return std::nullopt;
    QString text = QStringLiteral("Aufruf: kembrix-cli [OPTIONEN] ") + Synopsis(*row) + QStringLiteral("\n\n")
                   + QString::fromUtf8(row->summary) + QStringLiteral("\n");
    // A command with an empty option list, as help has, gets no heading either.
    if (!row->options.isEmpty()) {
        text += QStringLiteral("\nOptionen:\n");
        for (const QString& name : row->options) {
            const OptionRow* o = OptionOf(name);
            // A name lacking in Options still gets its line, only without value and meaning.
            text += o ? OptionLine(*o) : QStringLiteral("  ") + name + QLatin1Char('\n');
        }
    }
    return text + QStringLiteral("\nBeispiel:\n  ") + QLatin1String(row->example) + QLatin1Char('\n');
}

// The caller decides which commands appear and in what order; the option part below is the whole
// table, whatever the commands passed.
QString CommandListText(const QStringList& commands)
{
    QString text = QStringLiteral("Befehle:\n");
    for (const QString& command : commands) {
        const CommandRow* row = RowOf(command);
        // A command without a row keeps its bare name here and gets "(keine Hilfe)" as its
        // summary, so it is still listed.
        const QString synopsis = row ? Synopsis(*row) : command;
        // One fixed blank follows the padding, unlike the two in OptionLine: "import IN.csv OUT"
        // has 17 characters and ends up with four blanks before its summary.
        text += QStringLiteral("  ") + synopsis.leftJustified(20) + QLatin1Char(' ')
                + (row ? QString::fromUtf8(row->summary) : QStringLiteral("(keine Hilfe)")) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nOptionen:\n");
    for (const OptionRow& o : Options)
        text += OptionLine(o);
    return text + QStringLiteral("\n\"kembrix-cli help BEFEHL\" oder \"kembrix-cli BEFEHL --help\" zeigt Aufruf, "
                                 "Optionen und ein Beispiel eines Befehls.\n");
}

// False means either an option without a value or a name the table lacks; the two cannot be told
// apart by the result.
bool OptionTakesValue(const QString& option)
{
    const OptionRow* o = OptionOf(option);
    return o && o->value;
}

}  // namespace kembrix
