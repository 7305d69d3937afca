// The service log as a file: a line that holds no entry is named, not dropped together with
// the entry after it, and an entry appended after a line cut off by a crash is whole.
// (A full disk, where an append must leave the file as it was, is staged in
// tests/app/CliFilesTest.)

#include "exchange/ServiceLog.h"
#include "support/QStringPrint.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kembrix;

namespace {

ServiceLogEntry Entry(const QString& result)
{
    ServiceLogEntry e;
    e.time = QDateTime::fromString(QStringLiteral("2026-12-18T19:44:34Z"), Qt::ISODate);
    e.command = QStringLiteral("receive");
    e.result = result;
    return e;
}

QStringList Results(const ServiceLogContent& log)
{
    QStringList results;
    for (const ServiceLogEntry& e : log.entries)
        results << e.result;
    return results;
}

TEST(ServiceLogFile, damagedLines_areNamed_andTheEntriesAroundThemRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("service-log.jsonl");
    ASSERT_EQ(AppendServiceLog(path, Entry("eins")), "");
    const QByteArray whole = test::ReadBytes(path);
    // Line 2 was cut off in the middle (a crash while writing), line 4 is no JSON at all;
    // line 5 is empty and holds nothing, so it is no damage.
    test::WriteBytes(path, whole + whole.left(whole.size() / 2) + "\n" + whole + "von Hand\n\n" + whole);

    const ServiceLogContent log = ReadServiceLog(path);
    EXPECT_EQ(log.error, "");
    EXPECT_EQ(Results(log), (QStringList{"eins", "eins", "eins"}));
    EXPECT_EQ(log.damaged, (QVector<int>{2, 4}));
}

TEST(ServiceLogFile, appendAfterALineCutOff_startsOnALineOfItsOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("service-log.jsonl");
    ASSERT_EQ(AppendServiceLog(path, Entry("eins")), "");
    const QByteArray whole = test::ReadBytes(path);
    test::WriteBytes(path, whole + whole.left(20));  // no line end

    ASSERT_EQ(AppendServiceLog(path, Entry("zwei")), "");
    const ServiceLogContent log = ReadServiceLog(path);
    EXPECT_EQ(Results(log), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(log.damaged, (QVector<int>{2}));
}

TEST(ServiceLogFile, missingFile_isAnEmptyLog_aDeviceIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const ServiceLogContent missing = ReadServiceLog(dir.filePath("fehlt.jsonl"));
    EXPECT_EQ(missing.error, "");
    EXPECT_TRUE(missing.entries.isEmpty());
    const ServiceLogContent device = ReadServiceLog("/dev/zero");
    EXPECT_NE(device.error, "");
    EXPECT_TRUE(device.entries.isEmpty());
}

}  // namespace
