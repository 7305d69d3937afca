/*
 * Lets a test claim the message boxes it expects from a recorded list and turns the rest into test
 * failures. Both functions change the caller's list, so what TakeMessage has removed is no longer
 * there when FailOnLeftoverMessages reports the remainder.
 */
#include "support/ExpectedMessages.h"

#include <gtest/gtest.h>

namespace kembrix::test {

namespace {
std::string Shown(const QStringList& messages)
{
    if (messages.isEmpty())
        return "(none)";
    std::string text;
    for (const QString& m : messages)
        text += "\n  \"" + m.toStdString() + "\"";
    return text;
}
}  // namespace

QString TakeMessage(QStringList& messages, const QString& part)
{
    for (int i = 0; i < messages.size(); ++i) {
        if (messages[i].contains(part))
            return messages.takeAt(i);
    }
    // ADD_FAILURE does not end the test, so the caller goes on with the empty result.
    ADD_FAILURE() << "expected a message containing \"" << part.toStdString() << "\"; messages shown:"
                  << Shown(messages);
    return QString();
}

void FailOnLeftoverMessages(QStringList& messages, const char* recorder)
{
    for (const QString& m : messages)
        ADD_FAILURE() << "unexpected message box (" << recorder << "): \"" << m.toStdString() << "\"";
    messages.clear();
}

}  // namespace kembrix::test
