/*
 * Recognises requests for help or the version on the command line and prints the answer.
 */
#include "core/ProgramInfo.h"

#include "BuildVersion.h"

#include <cstdio>

namespace kembrix {

QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(KEMBRIX_VERSION_MAJOR)
        .arg(KEMBRIX_VERSION_MINOR)
        .arg(KEMBRIX_VERSION_PATCH);
}

QString VersionLine(const QString& program)
{
    return program + QStringLiteral(" (KEMBRIX) Version ") + ProgramVersion();
}

InfoRequest AskedForInfo(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-?"))
            return InfoRequest::Help;
    }
    // The whole list must match: --version followed by a value gives None, while --help beside it
    // has already won above.
    if (arguments == QStringList{QStringLiteral("--version")})
        return InfoRequest::Version;
    return InfoRequest::None;
}

int PrintInfo(InfoRequest request, const QString& program, const QString& helpText)
{
    // Every request but Version prints the help text, None included, so a caller has to sort that
    // one out first.
    QString text = request == InfoRequest::Version ? VersionLine(program) : helpText;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace kembrix
