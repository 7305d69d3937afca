// What a command reports about its parameters: how many went through, and which did not (a
// failed record, a text cut short, no address). Scripts decide their exit status by it.

#include "ExchangeRig.h"

#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

enum class Command { Receive, Send, Compare };

struct ResultCase {
    const char* what;
    int version;              // 0 EXA, 1 EXB
    QMap<int, QString> errors;  // record -> error code the controller answers
    int exchanged;
    QVector<int> failed;
};

const ResultCase Cases[] = {
    {"all through", 0, {}, 5, {}},
    {"an int and the second record of a text fail", 0, {{0x0100, "07"}, {0x0112, "07"}}, 3,
     {Exa::Temperatur, Exa::Bezeichnung}},
    {"the low word of a long fails", 0, {{0x0104, "07"}}, 4, {Exa::Zaehler}},
    {"a parameter without address", 1, {}, 2, {Exb::Ohne}},
};

const char* Name(Command c)
{
    return c == Command::Receive ? "receive" : c == Command::Send ? "send" : "compare";
}

class CommandResultTest : public ::testing::Test, public ExchangeRig {
protected:
    CommandResult Run(Command c)
    {
        switch (c) {
        case Command::Receive: return exchange.Receive();
        case Command::Send: return exchange.Send();
        case Command::Compare: return exchange.Compare();
        }
        return {};
    }
};

TEST_F(CommandResultTest, everyCommand_countsWhatWentThroughAndNamesWhatDidNot)
{
    for (const Command command : {Command::Receive, Command::Send, Command::Compare}) {
        for (const ResultCase& c : Cases) {
            const std::string what = std::string(Name(command)) + ": " + c.what;
            SelectPc(c.version, 0);
            if (c.version == 0)
                ControllerIsExa(0);
            else
                ControllerIsExb(0, 200, 180);
            controller.errorRecords = c.errors;
            const CommandResult result = Run(command);
            EXPECT_TRUE(result.finished) << what;
            EXPECT_EQ(result.exchanged, c.exchanged) << what;
            EXPECT_EQ(result.failed, c.failed) << what;
            // A text record that cannot be written is also shown in a message box, naming it.
            const bool textWriteFailed = command == Command::Send && c.failed.contains(Exa::Bezeichnung);
            EXPECT_EQ(frontend.TakeMessages(),
                      textWriteFailed ? QStringList{QStringLiteral("Fehler bei: Bez[1]")} : QStringList{})
                << what;
        }
    }
}

TEST_F(CommandResultTest, sendKeepingThePcTypeWhoseNumberCannotBeWritten_countsTheEntryAsFailed)
{
    SelectPc(0, 1);  // the PC on "Zwei", the controller on "Eins"
    ControllerIsExa(0);
    frontend.choiceAnswers = {1};
    // Version and number as the controller answers them, then every attempt at the number's write refused.
    port.QueueReply(controller.AnswerFrame(VersionData("EXA-001.0")));
    port.QueueReply(controller.AnswerFrame("0000"));
    for (int attempt = 0; attempt < 3; ++attempt)
        port.QueueReply(controller.ErrorFrame("07"));

    const CommandResult result = exchange.Send();

    EXPECT_TRUE(result.finished);  // the send goes on
    EXPECT_EQ(result.exchanged, 5);
    EXPECT_EQ(result.failed, QVector<int>{0});
    EXPECT_TRUE(Lines().join("|").contains("|Fehler bei: AnlNr.")) << Lines().join("|").toStdString();
}

TEST_F(CommandResultTest, aNewCommand_startsANewCount)
{
    ControllerIsExa(0);
    controller.errorRecords = {{0x0100, "07"}};
    (void)exchange.Receive();
    controller.errorRecords.clear();
    UncheckAll();

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exchanged, 0);
    EXPECT_TRUE(result.failed.isEmpty());
}

}  // namespace
}  // namespace kembrix::test
