#include "core/Cp1252.h"

#include <gtest/gtest.h>

using namespace kembrix;

TEST(Cp1252, everyByte_roundTripsThroughText)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Cp1252Code(Cp1252Char(b)), b) << b;
}

TEST(Cp1252, highRange_usesWindowsCharacters_freeCodesKeepTheirNumber)
{
    struct Case { int code; char16_t unicode; };
    const Case cases[] = {
        {0x80, 0x20AC},  // euro sign
        {0x8A, 0x0160},  // S with caron
        {0x96, 0x2013},  // en dash
        {0x9F, 0x0178},  // Y with diaeresis
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xB0, 0x00B0},  // degree sign
        {0xFC, 0x00FC},  // u umlaut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252Char(c.code).unicode(), c.unicode) << c.code;
        EXPECT_EQ(Cp1252Code(QChar(c.unicode)), c.code) << c.code;
    }
}

TEST(Cp1252, charactersWithoutCode_becomeOneQuestionMarkEach)
{
    EXPECT_EQ(Cp1252Code(QChar(0x0080)), '?');  // a C1 control that Windows-1252 uses for the euro
    EXPECT_EQ(Cp1252Code(QChar(0x4E2D)), '?');
    // A character outside the basic plane is two UTF-16 units but one character.
    EXPECT_EQ(ToCp1252(QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b")),
              QByteArray("a?b"));
    EXPECT_EQ(ToCp1252(QStringLiteral("Größe °C")), QByteArray("Gr\xF6\xDF" "e \xB0" "C"));
}
