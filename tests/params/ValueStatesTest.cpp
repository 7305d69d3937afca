// Where each value of the table came from, as every writer of values leaves it, and what a
// parameter file then holds: entry 0 and every value that is known.

#include "core/Core.h"
#include "core/Globals.h"
#include "core/ValueStates.h"
#include "params/ParamFile.h"
#include "params/ParamFileCommands.h"
#include "params/SetImport.h"
#include "support/RecordingFrontend.h"
#include "support/LoadedConfig.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

namespace kembrix::test {
namespace {

// TST-001.0, type A1: entry 0 AnlNr, 1 VlSoll, 2 Steig, 3 WwSoll, 4 AnlName.
struct ValueStates : test::LoadedSmallConfig {
    QVector<ValueState> States() const
    {
        QVector<ValueState> states;
        for (int i = 1; i < g->ParamCount; ++i)
            states << g->Param[i].State;
        return states;
    }
    // The keys of the records a save writes now.
    QStringList SavedKeys()
    {
        g->ParamFileName = config.Path("saved.lpf");
        EXPECT_TRUE(files.SaveParamFile());
        QStringList keys;
        const QByteArray file = ReadBytes(g->ParamFileName);
        for (const ParamFileRecord& r : DecodeParamFileData(file).records)
            keys << QString::fromLatin1(r.key).trimmed();
        EXPECT_EQ(file.size(), (keys.size() + 1) * ParamFileRecordSize);
        return keys;
    }
};

constexpr ValueState D = ValueState::Default, L = ValueState::Loaded, U = ValueState::Unknown;

TEST_F(ValueStates, eachWriterSetsTheState_andASaveHoldsWhatIsKnown)
{
    EXPECT_EQ(States(), (QVector<ValueState>{D, D, D, D}));
    EXPECT_EQ(SavedKeys(), QStringList({"AnlNr", "VlSoll", "Steig", "WwSoll", "AnlName"}));

    // A file that holds Steig only, loaded with WwSoll unchecked: WwSoll keeps what it had.
    MarkUnknown(g->Param[1]);
    MarkUnknown(g->Param[3]);
    MarkUnknown(g->Param[4]);
    SetNumber(g->Param[2], 33, ValueState::Edited);
    g->ParamFileName = config.Path("steig.lpf");
    ASSERT_TRUE(files.SaveParamFile());
    core.SetAllDefaults();
    g->NodeChecked[3] = false;
    ASSERT_TRUE(files.LoadParamFile());
    EXPECT_EQ(States(), (QVector<ValueState>{U, L, D, U}));
    EXPECT_EQ(g->Param[2].Wert, 33);
    EXPECT_EQ(SavedKeys(), QStringList({"AnlNr", "Steig", "WwSoll"}));

    // "Standard" makes every value known again.
    core.SetAllDefaults();
    EXPECT_EQ(States(), (QVector<ValueState>{D, D, D, D}));

    // An import holds the rows it was given, also for a parameter that was unchecked.
    const QString csv = QStringLiteral("Rubrik;Name;Ident;Wert\r\nWarmwasser;Name;AnlName;Boiler\r\n");
    EXPECT_TRUE(ImportSet(*g, ParseCsv(csv.toUtf8())).isEmpty());
    EXPECT_EQ(States(), (QVector<ValueState>{U, U, U, L}));
    EXPECT_EQ(SavedKeys(), QStringList({"AnlNr", "AnlName"}));

    // A new installation type: its defaults, deliberately.
    core.SelectInstallationType(1);
    EXPECT_EQ(States(), (QVector<ValueState>{D, D, D, D}));
}

}  // namespace
}  // namespace kembrix::test
