#pragma once
// Parameters named on the command line: an identifier, a glob over identifiers ("HK1_*",
// "KM_???", "[A-Z]*"; case matters, as in the definitions) or, where a group is allowed,
// "group:NAME" for every parameter of the tree group NAME.

#include <QRegularExpression>
#include <QString>
#include <QVector>

namespace kembrix {

struct CliOptions;
struct ParamTable;

enum class GroupNames { Allowed, NotAllowed };

class ParameterPattern {
public:
    ParameterPattern(const QString& pattern, GroupNames groups);
    bool Matches(const QString& ident, const QString& group) const;

private:
    bool group_;
    QRegularExpression glob_;
    QString groupName_;
};

// The indexes (1..ParamCount-1, table order) of the parameters the pattern names; empty when
// it names none.
QVector<int> MatchParameters(const ParamTable& g, const QString& pattern, GroupNames groups);

// Leaves exactly the parameters the patterns name checked. False (and the first pattern that
// names nothing in unmatched) when one names none; the checks are then left as they were.
bool CheckOnly(ParamTable& g, const QStringList& patterns, GroupNames groups, QString& unmatched);

// --only: leaves exactly the parameters it names checked (nothing done without it); false
// with the reason when a pattern names none in the selected version.
bool ApplyOnly(const CliOptions& o, ParamTable& g, QString& error);

// True when one of the patterns (groups allowed) names the parameter.
bool AnyMatches(const QStringList& patterns, const QString& ident, const QString& group);

}  // namespace kembrix
