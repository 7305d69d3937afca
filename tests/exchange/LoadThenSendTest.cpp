// A parameter file made for another installation type, loaded and then sent: what goes on the
// wire is the type that the PC shows and the person confirmed.

#include "ExchangeRig.h"

#include "params/ParamFileCommands.h"

#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

class LoadThenSend : public ::testing::Test, public ExchangeRig {
protected:
    ParamFileCommands files{core};

    // A set of the second type ("Zwei"), saved, and the PC back on the first type.
    void LoadSetOfTypeZwei()
    {
        SelectPc(0, 1);
        g.Param[Exa::Temperatur].Wert = 250;
        g.ParamFileName = dir.filePath("zwei.lpf");
        ASSERT_TRUE(files.SaveParamFile());
        SelectPc(0, 0);
        ASSERT_EQ(g.Param[0].Wert, 0);
        ASSERT_TRUE(files.LoadParamFile());
        ASSERT_TRUE(frontend.messages.isEmpty()) << frontend.messages.join("|").toStdString();
    }
};

TEST_F(LoadThenSend, controllerOnTheOtherType_pcChosen_theFileTypeIsAskedForAndWritten)
{
    LoadSetOfTypeZwei();
    ControllerIsExa(0);
    frontend.choiceAnswers = {1};

    EXPECT_TRUE(exchange.Send().finished);

    ASSERT_EQ(frontend.choices.size(), 1);
    EXPECT_EQ(frontend.choices[0].button1, "PC: Zwei");
    ASSERT_GE(controller.requests.size(), 4);
    EXPECT_EQ(controller.requests.mid(0, 4), QStringList({"v00", "R0010", "W00100001", "W010000FA"}));
    EXPECT_EQ(g.ComboArt.index, 1);
}

TEST_F(LoadThenSend, controllerOnTheFileType_noQuestion_noTypeWritten)
{
    LoadSetOfTypeZwei();
    ControllerIsExa(1);

    EXPECT_TRUE(exchange.Send().finished);

    EXPECT_TRUE(frontend.choices.isEmpty());
    ASSERT_GE(controller.requests.size(), 3);
    EXPECT_EQ(controller.requests.mid(0, 3), QStringList({"v00", "R0010", "W010000FA"}));
}

}  // namespace
}  // namespace kembrix::test
