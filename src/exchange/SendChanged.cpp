#include "exchange/SendChanged.h"

#include "core/Core.h"
#include "params/ParamValues.h"

#include <algorithm>

namespace kembrix {

namespace {

QString ControllerText(const ParamRec& p, const ReadResult& r)
{
    return r.outcome == ReadOutcome::Text ? DisplayText(r.text) : DisplayNumber(r.number, p);
}

// Only the chosen parameters stay checked while it lives: the send and its read-back walk
// the checked ones, so neither needs a loop of its own.
class CheckedOnly {
public:
    CheckedOnly(ParamTable& g, const QVector<int>& which) : g_(g), kept_(g.NodeChecked)
    {
        for (int i = 1; i < g.ParamCount; ++i)
            g.NodeChecked[i] = false;
        for (int i : which)
            g.NodeChecked[i] = true;
    }
    ~CheckedOnly() { g_.NodeChecked = kept_; }
    CheckedOnly(const CheckedOnly&) = delete;
    CheckedOnly& operator=(const CheckedOnly&) = delete;

private:
    ParamTable& g_;
    decltype(ParamTable::NodeChecked) kept_;
};

}  // namespace

CommandResult Exchange::CompareBeforeSend()
{
    CommandResult result = RunCompare(false);
    // A text the PC holds shorter than the controller's padded one is listed by the compare,
    // but writing it would leave the controller as it is: only a real change is offered.
    const ParamTable& g = G();
    result.differing.erase(std::remove_if(result.differing.begin(), result.differing.end(),
                                          [&](const Difference& d) { return !WriteWouldChange(g.Param[d.index], d.controller); }),
                           result.differing.end());
    result.differences = int(result.differing.size());
    return result;
}

QVector<DifferenceText> DifferenceTexts(const ParamTable& g, const QVector<Difference>& differing)
{
    QVector<DifferenceText> texts;
    for (const Difference& d : differing) {
        const ParamRec& p = g.Param[d.index];
        texts << DifferenceText{d.index, p.Name, ControllerText(p, d.controller), DisplayValue(p), p.Einheit.trimmed()};
    }
    return texts;
}

VerifyResult SendChosen(Core& core, Exchange& exchange, Link& link, ReportLog& log, const QVector<int>& which,
                        const QString& device, ServiceLogEntry& entry)
{
    const CheckedOnly chosen(core.G(), which);
    VerifyResult v = SendAndVerifyCommand(core, exchange, link, log, device, entry);
    entry.command = ChangedOnlyCommand();
    return v;
}

QString DryRunCommand() { return QStringLiteral("send --dry-run"); }

QString ChangedOnlyCommand() { return QStringLiteral("send --changed-only"); }

}  // namespace kembrix
