/*
 * Works out which files a command would write and returns a German message when an output would
 * land on a configuration file or a "-" stands where no stream is possible. OutputsOf is the list
 * both checks build on, so a command that writes a file is covered only once it is named there. An
 * empty message means there is no objection.
 */
#include "CliOutputs.h"

#include "core/FileNames.h"
#include "core/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace kembrix {

namespace {
// The configuration's files by name, as its folder holds them (names match without regard to
// case, as the definitions are found).
QStringList ConfigurationNames(const Globals& g)
{
    QStringList names{g.Inifile};
    for (const VersionRec& v : g.VersionTab) {
        names << v.ParamDatei;
        // "-" in AdrDatei adds no name, so it is not compared as if it were a file.
        if (v.AdrDatei != QLatin1String("-"))
            names << v.AdrDatei;
    }
    return names;
}

bool SameFolder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath resolves links and "..", and is empty for a path that does not exist.
    // Without the isEmpty test two missing folders would count as the same one.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
}  // namespace

QStringList OutputsOf(const CliOptions& o)
{
    const QString& c = o.command;
    if (c == QLatin1String("receive"))
        return {o.args.value(0)};
    if (c == QLatin1String("convert") || c == QLatin1String("import"))
        return {o.args.value(1)};
    if (c == QLatin1String("export")) {
        // A workbook takes precedence over CSV, and CSV over JSON, so one export yields one
        // output.
        if (!o.service.xlsx.isEmpty())
            return {o.service.xlsx};
        return {o.service.csv.isEmpty() ? o.service.json : o.service.csv};
    }
    if (c == QLatin1String("print"))
        return {o.pdf};
    return {};
}

QString StandardStreamProblem(const CliOptions& o)
{
    const QString& c = o.command;
    QStringList given = o.args;
    // Needs at least one argument, because removeFirst must not be called on an empty list.
    if (c == QLatin1String("import"))
        given.removeFirst();  // IN may be standard input
    if (c == QLatin1String("diff")) {
        // Standard input can be read once: one side of the two.
        if (given.count(StandardStream) > 1)
            return QStringLiteral("diff: nur eine Seite, A oder B, kann \"-\" (Standardeingabe) sein");
        // Takes out the one permitted "-", so "diff - b" leaves only "b" and passes the test
        // below.
        given.removeOne(StandardStream);
    }
    if (c == QLatin1String("export")) {
        if (!o.service.xlsx.isEmpty())
            given << o.service.xlsx;  // a workbook is no stream
    } else if (c != QLatin1String("print")) {
        given << OutputsOf(o);  // print --pdf may be standard output
    }
    if (!given.contains(StandardStream))
        return QString();
    return QStringLiteral("%1: \"-\" steht nur bei import IN und diff A oder B (Standardeingabe) und bei export "
                          "--csv/--json und print --pdf (Standardausgabe); eine Datei dieses Namens als ./-").arg(c);
}

QString ConfigurationOutputProblem(const CliOptions& o, const Globals& g)
{
    const QStringList names = ConfigurationNames(g);
    for (const QString& out : OutputsOf(o)) {
        // Here "-" is a stream and not a file, so there is no folder to compare.
        if (out == StandardStream && (o.command == QLatin1String("print")
                                      || (o.command == QLatin1String("export") && o.service.xlsx.isEmpty())))
            continue;
        const QFileInfo target(AbsoluteFileName(out));
        // A file of the same name in another folder is no conflict, so names are compared only
        // inside the configuration's folder.
        if (!SameFolder(target.absolutePath(), QDir::fromNativeSeparators(g.Inipath)))
            continue;
        for (const QString& name : names) {
            if (target.fileName().compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("%1: %2 ist eine Datei der Konfiguration und wird nicht überschrieben")
                    .arg(o.command, out);
        }
    }
    return QString();
}

}  // namespace kembrix
