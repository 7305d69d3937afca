#include "core/ui/StartOptions.h"

#include <QCommandLineParser>

namespace kembrix {

std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("Read and write the settings in this INI file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption ini(QStringLiteral("ini"),
                                 QStringLiteral("Use this version table (file or folder) for this run."),
                                 QStringLiteral("PATH"));
    const QCommandLineOption device(QStringLiteral("device"),
                                    QStringLiteral("Use this serial device for every port for this run."),
                                    QStringLiteral("PATH"));
    parser.addOptions({settings, ini, device});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        if (error)
            *error = parser.errorText().isEmpty() ? QStringLiteral("unexpected argument: ")
                                                        + parser.positionalArguments().join(QLatin1Char(' '))
                                                  : parser.errorText();
        return std::nullopt;
    }
    StartOptions options;
    options.settingsFile = parser.value(settings);
    options.iniPath = parser.value(ini);
    options.device = parser.value(device);
    return options;
}

}  // namespace kembrix
