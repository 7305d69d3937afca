/*
 * Translates the command line into StartOptions and holds the help text. ParseStartOptions
 * registers the options through the local Options struct, lets QCommandLineParser split the
 * arguments and then copies the values out. It neither prints nor exits; a failure goes back to
 * the caller as nullopt with a reason.
 */
#include "core/ui/StartOptions.h"

#include <QCommandLineParser>

namespace kembrix {

namespace {

// Keeps the option definitions as members, so the same objects serve for registering and for
// reading the values. Members are initialised before the constructor body runs, so they are
// complete when addOptions copies them.
struct Options {
    QCommandLineOption settings{QStringLiteral("settings"),
                                QStringLiteral("Read and write the settings in this INI file."),
                                QStringLiteral("FILE")};
    QCommandLineOption ini{QStringLiteral("ini"),
                           QStringLiteral("Use this version table (file or folder) for this run."),
                           QStringLiteral("PATH")};
    QCommandLineOption device{QStringLiteral("device"),
                              QStringLiteral("Use this serial device for every port for this run."),
                              QStringLiteral("PATH")};

    explicit Options(QCommandLineParser& parser)
    {
        parser.addOptions({settings, ini, device});
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A parameter file (*.lpf) to open after the start."),
                                     QStringLiteral("[FILE]"));
    }
};

}  // namespace

std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const Options o(parser);
    // parse() takes the first list element as the program's name, so arguments must include it.
    // Only the options registered above are known to it; --help and --version are reported as
    // unknown here.
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        // errorText() is empty when parsing itself succeeded, so the cause is then a second file:
        // a.lpf and b.lpf give "more than one file: a.lpf b.lpf". error may be null.
        if (error)
            *error = parser.errorText().isEmpty() ? QStringLiteral("more than one file: ")
                                                        + parser.positionalArguments().join(QLatin1Char(' '))
                                                  : parser.errorText();
        return std::nullopt;
    }
    StartOptions options;
    // An option that was not given yields an empty string, the same as one given with an empty
    // value.
    options.settingsFile = parser.value(o.settings);
    options.iniPath = parser.value(o.ini);
    options.device = parser.value(o.device);
    if (!parser.positionalArguments().isEmpty())
        options.paramFile = parser.positionalArguments().first();
    return options;
}

// This text is separate from the descriptions in Options, so a new or changed option has to be
// entered in both places.
QString StartHelp()
{
    return QStringLiteral(
        "Usage: kembrix [--settings FILE] [--ini PATH] [--device PATH] [FILE]\n"
        "\n"
        "KEMBRIX reads, edits, stores, compares and writes the parameters of plant controllers\n"
        "over a serial line (German user interface).\n"
        "\n"
        "Options:\n"
        "  --settings FILE   read and write the settings in this INI file instead of the\n"
        "                    user's settings store\n"
        "  --ini PATH        use this version table (file or folder) for this run\n"
        "  --device PATH     use this serial device for every port number for this run\n"
        "  -h, --help        show this help and exit\n"
        "  --version         show the program's version and exit\n"
        "\n"
        "Arguments:\n"
        "  FILE              a parameter file (*.lpf) to open after the start\n");
}

}  // namespace kembrix
