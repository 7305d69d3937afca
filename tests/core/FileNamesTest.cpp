// File names that are not UTF-8 keep their bytes: decoded into a name and encoded back they
// give the same bytes, and a file under such a name is found and read.
#ifndef _WIN32

#include "core/FileNames.h"
#include "core/InputFile.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace kembrix;

namespace {

TEST(FileNames, everyByteStringComesBackUnchanged_validUtf8IsReadAsText)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool raw;  // holds bytes that are not UTF-8
    };
    const Case cases[] = {
        {"plain", "set.lpf", false},
        {"UTF-8 umlaut", "s\xc3\xa4tze.lpf", false},
        {"four-byte sequence", "\xf0\x9f\x98\x80.lpf", false},
        {"Latin-1 umlaut", "s\xe4tze.lpf", true},
        {"lone continuation byte", "a\x80z", true},
        {"sequence cut at the end", "abc\xc3", true},
        {"overlong slash", "\xc0\xaf", true},
        {"encoded surrogate", "\xed\xa0\x80", true},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", true},
        {"every high byte", [] {
             QByteArray all;
             for (int b = 0x80; b <= 0xFF; ++b)
                 all += static_cast<char>(b);
             return all;
         }(), true},
    };
    for (const Case& c : cases) {
        const QString name = DecodeFileName(c.bytes);
        EXPECT_EQ(EncodeFileName(name), c.bytes) << c.what;
        EXPECT_EQ(HasRawBytes(name), c.raw) << c.what;
        if (!c.raw) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes)) << c.what;
        }
        EXPECT_FALSE(name.contains(QChar(0xFFFD))) << c.what;
    }
}

TEST(FileNames, aFileUnderALatin1Name_isReadUnderItsOwnBytes)
{
    kembrix::test::TempDirOfAnyNames dir;
    const QByteArray folder = dir.path().toUtf8();
    const QByteArray bytes = folder + "/s\xe4tze.lpf";
    std::ofstream(bytes.constData()) << "Inhalt";
    const InputFile in = ReadInputFile(DecodeFileName(bytes), 100);
    EXPECT_EQ(in.error, "");
    EXPECT_EQ(in.bytes, "Inhalt");
    // The same name with U+FFFD in place of the byte is another file, which does not exist.
    EXPECT_NE(ReadInputFile(QString::fromUtf8(bytes), 100).error, "");
}

}  // namespace

#endif
