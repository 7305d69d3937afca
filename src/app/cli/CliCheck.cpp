// kembrix-cli check: the configuration linted, one "file:line: message" per problem.

#include "CliSupport.h"

#include "core/DefinitionCheck.h"
#include "core/Settings.h"

#include <QDir>

namespace kembrix {

int RunCheck(const Settings& g)
{
    QString folder = g.Inipath;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QDir::separator();
    const QVector<DefinitionProblem> problems = CheckDefinitions(folder, g.Inifile);
    for (const DefinitionProblem& p : problems)
        PrintOut(ProblemText(p));
    return problems.isEmpty() ? 0 : 1;
}

}  // namespace kembrix
