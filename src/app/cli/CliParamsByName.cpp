/*
 * Runs get and set in two stages. TakeParameterNames first resolves the names against the table,
 * marks the parameters and, for set, stores the new values; RunParameterCommand then exchanges
 * with the controller and prints a row for each marked parameter. The stages share only the table,
 * its NodeChecked marks and its values, so the first must have succeeded before the second runs.
 */
#include "CliParamsByName.h"

#include "CliResultOutput.h"
#include "CliService.h"
#include "CliSelection.h"
#include "ExitStatus.h"

#include "core/ValueStates.h"
#include "exchange/Verify.h"
#include "params/ParamValues.h"
#include "shell/Engine.h"

#include <QElapsedTimer>

namespace kembrix {

namespace {

const QString Get = QStringLiteral("get");
const QString Set = QStringLiteral("set");

struct Assignment {
    int index = 0;
    qint32 number = 0;
    QString text;
};

// "NAME=VALUE" for every parameter NAME matches; false with the reason otherwise.
bool ParseAssignment(const Globals& g, const QString& arg, QVector<Assignment>& out, QString& error)
{
    // The first "=" splits, so "A=b=c" gives the name "A" and the value "b=c". Both a missing "="
    // (-1) and an empty name (0) are refused.
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    if (eq <= 0) {
        error = QStringLiteral("set: NAME=WERT erwartet: ") + arg;
        return false;
    }
    const QString name = arg.left(eq);
    const QString value = arg.mid(eq + 1);
    const QVector<int> matched = MatchParameters(g, name, GroupNames::NotAllowed);
    if (matched.isEmpty()) {
        error = QStringLiteral("set: unbekannter Ident: ") + name;
        return false;
    }
    // One value goes to every match of a glob, but each parameter checks it against its own type
    // and range. A single refusal fails the whole argument.
    for (const int i : matched) {
        const ParamRec& p = g.Param[i];
        Assignment a{i, 0, QString()};
        QString why;
        if (IsTextParam(p)) {
            why = TextValueProblem(value, p);
            a.text = value;
        } else if (const std::optional<qint32> n = ParseDisplayNumber(value, p, why)) {
            a.number = *n;
            if (OutOfRange(*n, p))
                why = OutOfRangeText(*n, p);
        }
        // Only why decides between taking and refusing, so each branch above has to leave its
        // reason there.
        if (!why.isEmpty()) {
            error = QStringLiteral("set: ") + p.Ident + QStringLiteral(": ") + why;
            return false;
        }
        out << a;
    }
    return true;
}

int RunGet(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    // The names were taken in the selected version: another version on the controller stops.
    const CommandResult done = engine.exchange.Receive(Exchange::OtherVersion::Stop);
    // The rows are built after Receive has returned, since they show the table's values as they
    // stand then.
    PrintExchangeResult(o, engine, clock, ReceiveRows(engine.g, done));
    return ExchangeExitStatus(done);
}

int RunSet(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    ServiceLogEntry entry;
    // The controller keeps its installation type: a script setting a value changes that value.
    const VerifyResult v = CommandSendenUndPruefen(engine.core, engine.exchange, engine.link, engine.log,
                                                   CliDevice(o, engine.g), entry, Exchange::OtherType::KeepController);
    entry.command = Set;  // the log tells a set of a few parameters from a send of a file
    WriteServiceLogEntry(o, entry);
    PrintExchangeResult(o, engine, clock, VerifyRows(engine.g, v));
    return VerifiedExitStatus(v);
}

}  // namespace

bool TakeParameterNames(const CliOptions& o, Globals& g, QString& error)
{
    QString unmatched;
    // CheckOnly changes the marks only if every name matches, so a failed get leaves the selection
    // as it was.
    if (o.command == Get && !CheckOnly(g, o.args, GroupNames::NotAllowed, unmatched)) {
        error = QStringLiteral("get: unbekannter Ident: ") + unmatched;
        return false;
    }
    if (o.command != Set)
        return true;
    QVector<Assignment> assignments;
    for (const QString& arg : o.args) {
        // All arguments are parsed before the table is touched. With "A=1 B=x", where B is a
        // number, the refusal of B means A is not stored either.
        if (!ParseAssignment(g, arg, assignments, error))
            return false;
    }
    // Clears the earlier selection so that only the assigned parameters stay marked. Parameters
    // are counted from 1.
    for (int i = 1; i < g.ParamCount; ++i)
        g.NodeChecked[i] = false;
    // Assignments apply in the order given, so the last one wins. "HK1_*=20 HK1_T=21" lists HK1_T
    // twice and leaves it at 21.
    for (const Assignment& a : assignments) {
        ParamRec& p = g.Param[a.index];
        if (IsTextParam(p))
            SetText(p, a.text, ValueState::Edited);
        else
            SetNumber(p, a.number, ValueState::Edited);
        g.NodeChecked[a.index] = true;
    }
    return true;
}

std::optional<int> RunParameterCommand(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    if (o.command == Get)
        return RunGet(o, engine, clock);
    if (o.command == Set)
        return RunSet(o, engine, clock);
    return std::nullopt;
}

}  // namespace kembrix
