#pragma once
// A lint of the configuration: the version table, every version's definition file and
// address map, read by the program's own record and field rules. Each problem names the
// file and the line of the record it concerns, so an editor can jump there.

#include <QString>
#include <QVector>

namespace kembrix {

struct DefinitionProblem {
    QString file;  // path as opened
    int line = 0;  // from 1
    QString message;
};

// "file:line: message"
[[nodiscard]] QString ProblemText(const DefinitionProblem& p);

// folder ends with a separator (as Inipath does); tableFile is the version table's name.
// Problems in file order; a file shared by several versions is reported once.
QVector<DefinitionProblem> CheckDefinitions(const QString& folder, const QString& tableFile);

}  // namespace kembrix
