/*
 * Resolves names from the command line to table indexes and sets the check marks from them.
 * ParameterPattern decides on one parameter, MatchParameters applies it to the table, and
 * CheckOnly joins several patterns into one selection.
 */
#include "CliSelection.h"

#include "CliOptions.h"

#include "core/ParamTable.h"

#include <QRegularExpression>
#include <QStringList>

namespace kembrix {

namespace {
const QString GroupPrefix = QStringLiteral("group:");
}  // namespace

// group_ is declared first and so is set first, which the other two initialisers rely on.
// "group:Heizung" gives the group name "Heizung"; with NotAllowed the same text is an ordinary
// glob over identifiers.
ParameterPattern::ParameterPattern(const QString& pattern, GroupNames groups)
    : group_(groups == GroupNames::Allowed && pattern.startsWith(GroupPrefix)),
      // The whole identifier must match; identifiers hold no "/", which "*" would not cross.
      glob_(group_ ? QString() : QRegularExpression::wildcardToRegularExpression(pattern)),
      groupName_(group_ ? pattern.mid(GroupPrefix.size()) : QString())
{
}

bool ParameterPattern::Matches(const QString& ident, const QString& group) const
{
    // A group name must be equal in full and in case; wildcards do not work there.
    return group_ ? group == groupName_ : glob_.match(ident).hasMatch();
}

QVector<int> MatchParameters(const ParamTable& g, const QString& pattern, GroupNames groups)
{
    const ParameterPattern names(pattern, groups);
    QVector<int> matched;
    for (int i = 1; i < g.ParamCount; ++i) {
        if (names.Matches(g.Param[i].Ident, g.Param[i].Rubrik))
            matched << i;
    }
    return matched;
}

bool CheckOnly(ParamTable& g, const QStringList& patterns, GroupNames groups, QString& unmatched)
{
    // Marks are gathered aside and copied only after every pattern has matched, so a failure
    // leaves the table unchanged. Overlapping patterns just set the same mark twice.
    QVector<bool> checked(g.ParamCount, false);
    for (const QString& pattern : patterns) {
        const QVector<int> matched = MatchParameters(g, pattern, groups);
        if (matched.isEmpty()) {
            unmatched = pattern;
            return false;
        }
        for (const int i : matched)
            checked[i] = true;
    }
    for (int i = 1; i < g.ParamCount; ++i)
        g.NodeChecked[i] = checked[i];
    return true;
}

bool ApplyOnly(const CliOptions& o, ParamTable& g, QString& error)
{
    QString unmatched;
    // Without --only the test ends here, before CheckOnly could clear every mark for an empty
    // list.
    if (o.only.isEmpty() || CheckOnly(g, o.only, GroupNames::Allowed, unmatched))
        return true;
    error = QStringLiteral("--only: kein Parameter passt zu ") + unmatched;
    return false;
}

bool AnyMatches(const QStringList& patterns, const QString& ident, const QString& group)
{
    for (const QString& pattern : patterns) {
        if (ParameterPattern(pattern, GroupNames::Allowed).Matches(ident, group))
            return true;
    }
    // An empty pattern list matches nothing.
    return false;
}

}  // namespace kembrix
