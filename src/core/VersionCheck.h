#pragma once
// The checks of one version's definition file and address map, for the configuration lint.

#include "core/DefinitionCheck.h"
#include "core/VersionTable.h"

#include <QSet>

namespace kembrix {

// The problems found so far; a message that repeats (a file shared by two versions) is kept once.
struct ProblemList {
    QVector<DefinitionProblem> problems;
    QSet<QString> seen;
    void Add(const QString& file, int line, const QString& message);
};

// Fields of the record up to upTo (the tokenizer gives no empty field inside a record).
int FieldCount(const QString& record, int upTo);

// Reads the version's definition file and address map from folder; a file that cannot be
// opened is a problem on tableLine of the version table.
void CheckVersionFiles(ProblemList& out, const QString& folder, const VersionRec& version, const QString& table,
                       int tableLine);

}  // namespace kembrix
