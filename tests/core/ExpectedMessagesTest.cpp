// The recording front end holds the tests to the message boxes they expect.

#include "support/RecordingFrontend.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

TEST(ExpectedMessages, aMessageNobodyTook_failsTheTestNamingIt)
{
    // The check runs when person is destroyed, so the object has to be created and to go out of
    // scope inside the statement being watched.
    EXPECT_NONFATAL_FAILURE(
        {
            auto g = std::make_unique<Globals>();
            RecordingFrontend person(*g);
            person.MessageBox(QStringLiteral("Fehler beim Lesen von\r\nX.DEF\r\n"));
        },
        "unexpected message box (RecordingFrontend): \"Fehler beim Lesen von");
}

TEST(ExpectedMessages, takenMessages_leaveNothingBehind)
{
    auto g = std::make_unique<Globals>();
    {
        // The inner block ends the life of person while g still exists; with every message taken,
        // its destruction must report nothing.
        RecordingFrontend person(*g);
        person.MessageBox(QStringLiteral("Seitengrösse wird auf A4 geändert"));
        person.MessageBox(QStringLiteral("Fehler beim Drucken"));
        // Takes out the message that contains the given text, here the second one, and leaves the
        // others.
        EXPECT_EQ(person.TakeMessage(QStringLiteral("Drucken")), QStringLiteral("Fehler beim Drucken"));
        EXPECT_EQ(person.messages, QStringList{QStringLiteral("Seitengrösse wird auf A4 geändert")});
        EXPECT_EQ(person.TakeMessages(), QStringList{QStringLiteral("Seitengrösse wird auf A4 geändert")});
    }
}

TEST(ExpectedMessages, takingAMessageThatWasNotShown_fails)
{
    // The macro expects exactly one failure. TakeMessages therefore clears the box that was shown,
    // which would otherwise cause a second one at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            auto g = std::make_unique<Globals>();
            RecordingFrontend person(*g);
            person.MessageBox(QStringLiteral("Fehler bei: P1[1]"));
            person.TakeMessage(QStringLiteral("Unbekannte ReglerVersion"));
            person.TakeMessages();
        },
        "expected a message containing \"Unbekannte ReglerVersion\"");
}

}  // namespace
}  // namespace kembrix::test
