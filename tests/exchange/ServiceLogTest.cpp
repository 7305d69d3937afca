// The service log as a file: a line that holds no entry is named, not dropped together with
// the entry after it, an entry appended after a line cut off by a crash is whole, and the log
// moves to its previous file before it grows past its size.
// (A full disk, where an append must leave the file as it was, is staged in
// tests/app/CliFilesTest.)

#include "exchange/ServiceLog.h"
#include "support/QStringPrint.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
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

// What reading the log hands over, collected.
struct ReadLog {
    QStringList results;  // of the entries, in order
    QStringList damaged;  // "file:line"
    QString error;
};

ReadLog Read(const QString& path)
{
    ReadLog log;
    ServiceLogVisitor visit;
    visit.entry = [&](const ServiceLogEntry& e) { log.results << e.result; };
    visit.damaged = [&](const QString& file, int line) { log.damaged << QStringLiteral("%1:%2").arg(file).arg(line); };
    log.error = ReadServiceLog(path, visit);
    return log;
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

    const ReadLog log = Read(path);
    EXPECT_EQ(log.error, "");
    EXPECT_EQ(log.results, (QStringList{"eins", "eins", "eins"}));
    EXPECT_EQ(log.damaged, (QStringList{path + ":2", path + ":4"}));
}

TEST(ServiceLogFile, appendAfterALineCutOff_startsOnALineOfItsOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("service-log.jsonl");
    ASSERT_EQ(AppendServiceLog(path, Entry("eins")), "");
    const QByteArray whole = test::ReadBytes(path);
    test::WriteBytes(path, whole + whole.left(20));  // no line end

    ASSERT_EQ(AppendServiceLog(path, Entry("zwei")), "");
    const ReadLog log = Read(path);
    EXPECT_EQ(log.results, (QStringList{"eins", "zwei"}));
    EXPECT_EQ(log.damaged, (QStringList{path + ":2"}));
}

TEST(ServiceLogFile, missingFile_isAnEmptyLog_aDeviceIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const ReadLog missing = Read(dir.filePath("fehlt.jsonl"));
    EXPECT_EQ(missing.error, "");
    EXPECT_TRUE(missing.results.isEmpty());
    const ReadLog device = Read("/dev/zero");
    EXPECT_TRUE(device.error.startsWith("/dev/zero: ")) << device.error.toStdString();
    EXPECT_TRUE(device.results.isEmpty());
}

// A line far longer than any entry is one damaged line, passed over without being held; the
// entries around it are read (the line numbers count on across it).
TEST(ServiceLogFile, aLineLongerThanTheLimit_isOneDamagedLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("service-log.jsonl");
    const QByteArray eins = ServiceLogLine(Entry("eins"));
    for (const qint64 length : {ServiceLogLineLimit - 1, ServiceLogLineLimit, 3 * ServiceLogLineLimit + 7}) {
        test::WriteBytes(path, eins + QByteArray(length, 'x') + "\n" + ServiceLogLine(Entry("zwei")));
        const ReadLog log = Read(path);
        EXPECT_EQ(log.results, (QStringList{"eins", "zwei"})) << length;
        EXPECT_EQ(log.damaged, (QStringList{path + ":2"})) << length;
    }
}

// Entries of equal length; the limit holds exactly three of them.
struct Rotation : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("service-log.jsonl");
    QString previous = PreviousServiceLogPath(path);
    qint64 line = ServiceLogLine(Entry("1")).size();

    void Append(qint64 limit, int from, int to)
    {
        for (int i = from; i <= to; ++i)
            ASSERT_EQ(AppendServiceLog(path, Entry(QString::number(i)), limit), "");
    }
};

TEST_F(Rotation, theLineThatWouldPassTheLimit_startsANewFile_andOnePreviousFileIsKept)
{
    Append(3 * line, 1, 3);  // exactly at the limit: still one file
    EXPECT_FALSE(QFileInfo::exists(previous));
    EXPECT_EQ(QFileInfo(path).size(), 3 * line);

    Append(3 * line, 4, 7);
    EXPECT_EQ(Read(previous).results, (QStringList{"4", "5", "6"}));
    EXPECT_EQ(test::ReadBytes(path), ServiceLogLine(Entry("7")));  // 1..3 went with the second move
    // The log reads the previous file first; nothing is left beside the two (no lock file).
    EXPECT_EQ(Read(path).results, (QStringList{"4", "5", "6", "7"}));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files.size(), 2) << files.join(' ').toStdString();
}

TEST_F(Rotation, readingTheLog_listsThePreviousFileFirst_andNamesTheFileOfADamagedLine)
{
    Append(2 * line, 1, 3);
    test::WriteBytes(previous, test::ReadBytes(previous) + "von Hand\n");
    const ReadLog log = Read(path);
    EXPECT_EQ(log.results, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(log.damaged, (QStringList{previous + ":3"}));
}

TEST_F(Rotation, anEntryLargerThanTheLimit_isWrittenAlone_andMovedByTheNext)
{
    Append(line / 2, 1, 3);
    EXPECT_EQ(test::ReadBytes(previous), ServiceLogLine(Entry("2")));
    EXPECT_EQ(test::ReadBytes(path), ServiceLogLine(Entry("3")));
}

}  // namespace
