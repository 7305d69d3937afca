/*
 * Keeps what an engine reports for later checks and puts the scripted answer to a choice straight
 * into the shared Globals.
 */
#include "support/RecordingFrontend.h"

namespace kembrix::test {

RecordingFrontend::~RecordingFrontend() { FailOnLeftoverMessages(messages, "RecordingFrontend"); }

// The member hides the free function of the same name, hence the test:: prefix.
QString RecordingFrontend::TakeMessage(const QString& part) { return test::TakeMessage(messages, part); }

QStringList RecordingFrontend::TakeMessages()
{
    QStringList all = messages;
    messages.clear();
    return all;
}

void RecordingFrontend::PumpEvents()
{
    // Counted first, so onPump sees the number of its own pump, 1 on the first.
    ++pumps;
    if (onPump)
        onPump();
}

void RecordingFrontend::ShowChoice(const QString& label, const QString& b1, const QString& b2)
{
    choices.push_back({label, b1, b2});
    g_.Antwort = choiceAnswers.isEmpty() ? 1 : choiceAnswers.takeFirst();
}

}  // namespace kembrix::test
