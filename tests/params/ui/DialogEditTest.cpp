// The numeric edit dialog: display texts, limits, rounding at the display precision and the
// cut below Skala, independent of the regional settings.

#include "core/Globals.h"
#include "params/NumberText.h"
#include "params/ui/DialogEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kembrix::test {
namespace {

// Fills the numeric edit dialog from entry 7 of a private Globals, acts on its widgets and then
// looks at the entry, the ParamsChanged flag and the valueStored signal. Fill takes the parameter
// number and the tree node; OK either stores and closes or keeps the value as it was. The tests at
// the end check NumberText and ReadLeadingNumber without a dialog.
class DialogEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes entry 7 the last one inside the table, so a smaller count puts it outside.
        g->ParamCount = 8;
        ParamRec& p = g->Param[7];
        p.Name = "Vorlauf Soll";
        // With one decimal and no further scaling, 215 stands for 21.5, and the limits 0 and 1000
        // for 0 and 100.
        p.Wert = 215;
        p.Min = 0;
        p.Max = 1000;
        p.Std = 450;
        p.NachKomma = 1;
        p.Skala = 0;
        p.Einheit = "°C  ";
        p.Hilfetext = "Erste Zeile\\Zweite Zeile";
        p.Typ = "int     ";
    }
    QLineEdit* Field(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(name); }
    // Opens parameter 7 at node 12, types the text and presses OK.
    void Enter(const QString& text)
    {
        // Fill runs again on each call, so nothing typed for an earlier case is left over. The
        // click is handled before Enter returns, and callers can check the result at once.
        dialog.Fill(7, 12);
        dialog.show();
        Field("TextWert")->setText(text);
        Button("OKButton")->click();
    }

    // Must stay declared before the dialog, which is built on a reference to it: members are
    // created in this order and destroyed in reverse.
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    DialogEdit dialog{*g};
};

TEST_F(DialogEditTest, fill_showsDisplayUnitsHelpAndContext)
{
    dialog.Fill(7, 12);
    EXPECT_EQ(dialog.windowTitle(), "Edit Parameter");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelName")->text(), "Vorlauf Soll");
    EXPECT_TRUE(dialog.findChild<QLabel*>("LabelName")->font().bold());
    EXPECT_EQ(Field("TextWert")->text(), "21.5");
    // Whole numbers lose their decimals here: 1000 is shown as "100" and 450 as "45", while 215
    // keeps its digit as "21.5".
    EXPECT_EQ(Field("TextVon")->text(), "0");
    EXPECT_EQ(Field("TextBis")->text(), "100");
    EXPECT_EQ(Field("TextStd")->text(), "45");
    for (const char* name : {"TextVon", "TextBis", "TextStd"})
        EXPECT_TRUE(Field(name)->isReadOnly()) << name;
    EXPECT_FALSE(Field("TextWert")->isReadOnly());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("LabelEinheit%1").arg(i))->text(), "°C  ");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelEinheit7")->text(), "Minimum");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelEinheit6")->text(), "Maximum");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelEinheit5")->text(), "Standard");
    // The single backslash in the help text marks a line break.
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelHilfetext")->text(), "Erste Zeile\r\nZweite Zeile");
    // Nr and Treedex carry the two arguments of Fill.
    EXPECT_EQ(Field("Nr")->text(), "7");
    EXPECT_EQ(Field("Treedex")->text(), "12");
    // The dialog has not been shown, so isVisible would be false for every field. isVisibleTo
    // tells whether this one would appear along with the dialog.
    EXPECT_FALSE(Field("Nr")->isVisibleTo(&dialog));
    EXPECT_EQ(Button("CommandStd")->text(), " < |    >");
    EXPECT_EQ(Button("CancelButton")->text(), "Abbrechen");
}

TEST_F(DialogEditTest, ok_storesScaledValueWithinLimits)
{
    struct Case {
        int skala, nachKomma;
        qint32 min, max;
        const char* typed;
        qint32 stored;
    };
    // The number is first rounded to nachKomma decimals and then scaled up by skala. With 1 and 1,
    // "21.54" becomes 215.4, then 215, and is stored as 2150. Since 0.25 and 0.75 are exact in
    // binary, they reach 2.5 and 7.5 as true halves and go to 2 and 8.
    const Case cases[] = {
        {0, 1, 0, 1000, "21.5", 215},     // unchanged value stores the same again
        {0, 1, 0, 1000, "21.54", 215},    // rounded at the display precision
        {0, 1, 0, 1000, "0.25", 2},       // an exact half goes to the even neighbour
        {0, 1, 0, 1000, "0.75", 8},
        {1, 1, 0, 100000, "21.54", 2150}, // digits below Skala are cut
        {0, 1, 0, 1000, "100", 1000},     // exactly the upper limit
        {0, 1, 0, 1000, "0", 0},          // exactly the lower limit
        {0, 1, 0, 1000, "18,7", 187},     // a decimal comma as typed in German
        {0, 1, 0, 1000, "18.7", 187},
        {0, 1, 0, 1000, " 18,7 ", 187},   // blanks around the number
        {0, 2, -100000, 100000, "-3.5e1", -3500},
    };
    for (const Case& c : cases) {
        ParamRec& p = g->Param[7];
        // Set back for each case, because the one before has stored its own result here.
        p.Wert = 215;
        p.Skala = qint16(c.skala);
        p.NachKomma = qint16(c.nachKomma);
        p.Min = c.min;
        p.Max = c.max;
        Enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(p.Wert, c.stored) << c.typed << " S=" << c.skala + c.nachKomma;
        EXPECT_FALSE(dialog.isVisible()) << c.typed;
    }
}

TEST_F(DialogEditTest, ok_keepsTheDialogOpenAndSaysWhyForAnInvalidValue)
{
    struct Case {
        qint32 min, max;
        const char* typed;
        const char* problem;
    };
    // Text that is no number and a number outside the limits get different messages. "1e3" is a
    // valid number, so it fails on the limits: 1000 is 10000 in stored units, against a maximum of
    // 100. The message writes limits with their decimal, "30.0", where the limit fields drop it.
    const Case cases[] = {
        {50, 300, "abc", "Kein gültiger Wert."},
        {50, 300, "", "Kein gültiger Wert."},
        {50, 300, "  -7 Grad", "Kein gültiger Wert."},       // no longer read as -7
        {50, 300, "18,7,1", "Kein gültiger Wert."},
        {50, 300, "30.1", "Wert außerhalb 5.0 … 30.0"},      // one step above the maximum
        {50, 300, "4.9", "Wert außerhalb 5.0 … 30.0"},       // below the minimum
        {-100, 100, "1e3", "Wert außerhalb -10.0 … 10.0"},
    };
    for (const Case& c : cases) {
        ParamRec& p = g->Param[7];
        p.Wert = 215;
        p.Min = c.min;
        p.Max = c.max;
        g->ParamsChanged = false;
        // Created anew for each case, so it counts only signals from this attempt.
        QSignalSpy stored(&dialog, &DialogEdit::valueStored);
        Enter(QString::fromLatin1(c.typed));
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(p.Wert, 215) << c.typed;
        EXPECT_TRUE(stored.isEmpty()) << c.typed;
        EXPECT_FALSE(g->ParamsChanged) << c.typed;
        EXPECT_EQ(dialog.findChild<QLabel*>("LabelProblem")->text(), QString::fromUtf8(c.problem)) << c.typed;
        EXPECT_FALSE(Field("TextWert")->styleSheet().isEmpty()) << c.typed;  // the field is marked
    }
    // Corrected, the same dialog stores and closes; the mark is gone at the next opening.
    Field("TextWert")->setText("7,5");
    Button("OKButton")->click();
    // The limits are still those of the last case, -100 to 100, and 75 fits.
    EXPECT_EQ(g->Param[7].Wert, 75);
    EXPECT_EQ(g->Param[7].State, ValueState::Edited);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(g->ParamsChanged);
    dialog.Fill(7, 12);
    EXPECT_TRUE(dialog.findChild<QLabel*>("LabelProblem")->text().isEmpty());
    EXPECT_TRUE(Field("TextWert")->styleSheet().isEmpty());
}

// The table may change behind an open dialog (a new version, a receive): what OK stores is
// judged by the entry as it is then, never by the texts the dialog was filled with.
TEST_F(DialogEditTest, ok_afterTheEntryChangedBehindTheDialog_storesNothingOutsideItsLimits)
{
    struct Case {
        const char* what;
        const char* ident;  // of entry 7 when OK is pressed (filled as "VlSoll")
        qint32 max;         // Max of entry 7 when OK is pressed (filled with 1000)
        int count;          // ParamCount when OK is pressed (filled with 8)
        bool staysOpen;     // with the reason shown
    };
    // The typed 90 means 900. With the maximum lowered to 500 it is still the same parameter, so
    // the dialog stays open for a correction. In the other cases entry 7 is no longer the
    // parameter being edited, and the dialog closes. That question comes before the limits:
    // "WkMeld" with maximum 100 would refuse 900 too, yet no reason is shown.
    const Case cases[] = {
        {"limit lowered", "VlSoll", 500, 8, true},
        {"another parameter in its place", "WkMeld", 1000, 8, false},
        {"another parameter with narrower limits", "WkMeld", 100, 8, false},
        {"a shorter table: the entry is left over from the old one", "VlSoll", 1000, 5, false},
    };
    for (const Case& c : cases) {
        ParamRec& p = g->Param[7];
        p.Ident = "VlSoll";
        p.Max = 1000;
        p.Wert = 215;
        g->ParamsChanged = false;
        // Must come before the changes below, as it ties the dialog to the entry while it is still
        // "VlSoll" with maximum 1000.
        dialog.Fill(7, 12);
        dialog.show();
        Field("TextWert")->setText("90");  // 900: within the limits shown
        p.Ident = QString::fromLatin1(c.ident);
        p.Max = c.max;
        // With a count of 5, index 7 is past the end although the record there still has the old
        // name, so a matching Ident alone is not enough.
        g->ParamCount = c.count;
        QSignalSpy stored(&dialog, &DialogEdit::valueStored);
        Button("OKButton")->click();
        EXPECT_EQ(p.Wert, 215) << c.what;
        EXPECT_TRUE(stored.isEmpty()) << c.what;
        EXPECT_FALSE(g->ParamsChanged) << c.what;
        EXPECT_EQ(dialog.isVisible(), c.staysOpen) << c.what;
        if (c.staysOpen) {
            EXPECT_EQ(dialog.findChild<QLabel*>("LabelProblem")->text(), QString::fromUtf8("Wert außerhalb 0.0 … 50.0"));
        }
        dialog.hide();
        // Puts entry 7 back inside the table for whatever case follows.
        g->ParamCount = 8;
    }
}

TEST_F(DialogEditTest, typing_marksTheFieldAsItGoes)
{
    g->Param[7].Min = 50;
    g->Param[7].Max = 300;
    dialog.Fill(7, 12);
    dialog.show();
    QLineEdit* field = Field("TextWert");
    field->clear();
    // Sent as key events, with no OK pressed: the check has to run on each change of the text.
    QTest::keyClicks(field, "2x");
    EXPECT_EQ(dialog.findChild<QLabel*>("LabelProblem")->text(), "Kein gültiger Wert.");
    QTest::keyClick(field, Qt::Key_Backspace);
    // The lone "2" left by Backspace means 20 and is below the minimum of 50. Only "20", stored as
    // 200, is within the limits, so the mark is checked after this key.
    QTest::keyClicks(field, "0");
    EXPECT_TRUE(dialog.findChild<QLabel*>("LabelProblem")->text().isEmpty());
    EXPECT_TRUE(field->styleSheet().isEmpty());
}

TEST_F(DialogEditTest, esc_closesWithoutChange)
{
    dialog.Fill(7, 12);
    dialog.show();
    // A valid entry, so only the way of closing keeps 250 from being stored.
    Field("TextWert")->setText("25");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(g->Param[7].Wert, 215);
    EXPECT_EQ(g->Param[7].State, ValueState::Default);
}

TEST_F(DialogEditTest, ok_signalsTheNodeOnlyWhenStored)
{
    QSignalSpy stored(&dialog, &DialogEdit::valueStored);
    Enter("30");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toInt(), 7);
    EXPECT_EQ(stored[0][1].toInt(), 12);
    // Means 30000, above the maximum of 1000. The spy has been counting since before the first
    // Enter, so its size must stay at 1.
    Enter("3000");
    EXPECT_EQ(stored.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogEditTest, cancel_leavesTheValue)
{
    QSignalSpy stored(&dialog, &DialogEdit::valueStored);
    dialog.Fill(7, 12);
    dialog.show();
    Field("TextWert")->setText("99");
    Button("CancelButton")->click();
    EXPECT_EQ(g->Param[7].Wert, 215);
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogEditTest, commandStd_copiesTheDefaultText)
{
    dialog.Fill(7, 12);
    dialog.show();
    Button("CommandStd")->click();
    EXPECT_EQ(Field("TextWert")->text(), "45");
    // Changes the text so that the second copy, made by a click on the read-only default field,
    // can be told from the first.
    Field("TextWert")->setText("1");
    QTest::mouseClick(Field("TextStd"), Qt::LeftButton);
    EXPECT_EQ(Field("TextWert")->text(), "45");
    Button("OKButton")->click();
    // Both copies only fill the field; the entry changes with OK, where "45" becomes 450.
    EXPECT_EQ(g->Param[7].Wert, 450);
}

TEST_F(DialogEditTest, regionalDecimalComma_stillReadsBack)
{
    const QLocale before;
    // The default locale applies to the whole process, so it is put back at the end for the tests
    // that follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    g->Param[7].Wert = 12345;
    g->Param[7].NachKomma = 2;
    // 12345 would be above the usual maximum of 1000 and OK would refuse it.
    g->Param[7].Max = 100000;
    dialog.Fill(7, 12);
    EXPECT_EQ(Field("TextWert")->text(), "123.45");
    Button("OKButton")->click();
    EXPECT_EQ(g->Param[7].Wert, 12345);
    QLocale::setDefault(before);
}

TEST(NumberTextTest, writesShortestFormWithFullStop)
{
    struct Case {
        qint32 value;
        int scale;
        const char* text;
    };
    // The text is the value divided by ten to the power of scale, without trailing zeros: 1200
    // with 3 gives "1.2". Zeros are filled in where digits are missing, so 1 with 6 gives
    // "0.000001".
    const Case cases[] = {
        {215, 1, "21.5"}, {200, 1, "20"},   {-5, 1, "-0.5"},  {0, 3, "0"},
        {1234, 2, "12.34"}, {1200, 3, "1.2"}, {7, 0, "7"},     {-2147483647 - 1, 0, "-2147483648"},
        {2147483647, 4, "214748.3647"},     {1, 6, "0.000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.scale), QString::fromLatin1(c.text)) << c.value << "/" << c.scale;
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(NumberText(c.value, c.scale)), c.value / std::pow(10.0, c.scale));
    }
}

TEST(NumberTextTest, readsTheLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number, and 0 stands for no
    // number at all. Blanks inside are skipped, so "1 000" gives 1000. An exponent without digits
    // is dropped. A comma ends the number: "1,5" gives 1 here, while the dialog takes it as a
    // decimal comma.
    const Case cases[] = {
        {"", 0},        {"abc", 0},     {"  12", 12},   {"+3.5x", 3.5}, {"-.5", -0.5},
        {"1e3", 1000},  {"1E-2", 0.01}, {"2e", 2},      {"4.", 4},      {"1,5", 1},
        {"1 000", 1000}, {"- 2", -2},   {"..5", 0},     {"1.2.3", 1.2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
}  // namespace kembrix::test
