// Saving and loading where the file system says no: a save that fails leaves the file that was
// there byte for byte, and every message names the file it is about; a device, pipe or folder
// under the chosen name is refused, not replaced. The read-only cases need file permissions
// that are enforced; a process running as root is checked as user "nobody" for the file system
// (Linux), elsewhere such a case is skipped.
// A full disk is not staged with /dev/full: the writer never writes into an existing file (it
// writes a new one beside it and renames), so a device cannot stand in for the disk; a
// file-size limit does that, which only POSIX systems offer.

#include "params/ParamFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif
#endif

using namespace kembrix;

namespace {

// The save writes beside the target and renames over it; a device or pipe standing under the
// chosen name must be refused, not replaced by a regular file.
TEST(ParamFileTarget, namedPipeAsTarget_isRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.lpf");
    if (QProcess::execute("mkfifo", {pipe}) != 0)
        GTEST_SKIP() << "mkfifo not available";
    const QString error = WriteParamFile(pipe, QByteArray(62, 'x'));
    EXPECT_FALSE(error.isEmpty());
    const QFileInfo after(pipe);
    EXPECT_TRUE(after.exists());
    EXPECT_FALSE(after.isFile());
}

TEST(ParamFileTarget, folderAsTarget_isRefused)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteParamFile(dir.path(), QByteArray(62, 'x')).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

#ifndef _WIN32

using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

const QString CrLf = QStringLiteral("\r\n");

// Makes this thread's file accesses those of an ordinary user while it lives. Changing the
// file-system user away from root also drops root's right to ignore permissions.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
#ifdef __linux__
        if (geteuid() == 0) {
            setfsuid(65534);
            switched_ = setfsuid(static_cast<uid_t>(-1)) == 65534;
        }
#endif
    }
    ~OrdinaryUser()
    {
#ifdef __linux__
        if (switched_)
            setfsuid(0);
#endif
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool switched_ = false;
};

// True when creating a file in the folder is refused, as it must be for the test to mean anything.
bool CreationRefused(const QString& folder)
{
    QFile probe(QDir(folder).filePath("probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

struct SaveFailure : test::LoadedSmallConfig {
    QTemporaryDir work;

    void SetUp() override
    {
        LoadedSmallConfig::SetUp();
        ASSERT_TRUE(person.messages.isEmpty());
        // Open for everyone, so that the ordinary user reaches the folders below it.
        QFile::setPermissions(work.path(), QFile::permissions(work.path()) | QFile::ReadOther | QFile::ExeOther);
    }

    QString Folder(const QString& name, QFile::Permissions permissions)
    {
        const QString path = work.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, permissions);
        return path;
    }

    // The one message of a failed save or load: heading, the file, the system's description.
    void ExpectOneMessageNaming(const QString& heading, const QString& path)
    {
        const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
        const QString& m = shown[0];
        const QString head = heading + CrLf + path + CrLf;
        EXPECT_TRUE(m.startsWith(head)) << m.toStdString();
        EXPECT_TRUE(m.endsWith(CrLf));
        EXPECT_GT(m.size(), head.size() + CrLf.size()) << "no description of the error";
    }
};

constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

TEST_F(SaveFailure, saveIntoReadOnlyFolder_failsNamingTheFile_previousFileAndNameStay)
{
    const QString folder = Folder("schreibgeschuetzt", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = QDir(folder).filePath("set.lpf");
    const QByteArray previous("the set saved last week");
    kembrix::test::WriteBytes(path, previous);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QFile::setPermissions(folder, ReadOnlyFolder);

    g->ParamFileName = path;
    bool saved = true;
    {
        OrdinaryUser user;
        if (!CreationRefused(folder))
            GTEST_SKIP() << "file permissions are not enforced for this process";
        saved = files.SaveParamFile();
    }
    EXPECT_FALSE(saved);
    ExpectOneMessageNaming("Fehler beim schreiben von", path);
    EXPECT_EQ(kembrix::test::ReadBytes(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"set.lpf"}));
    EXPECT_EQ(g->ParamFileName, path);
}

TEST_F(SaveFailure, saveOverReadOnlyFile_failsNamingTheFile_fileStays)
{
    // The folder is writable, the file itself is protected: it must not be replaced either.
    const QString folder = Folder("offen", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                               | QFile::WriteOther | QFile::ExeOther);
    const QString path = QDir(folder).filePath("set.lpf");
    const QByteArray previous("protected set");
    kembrix::test::WriteBytes(path, previous);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    g->ParamFileName = path;
    bool saved = true;
    {
        OrdinaryUser user;
        QFile probe(path);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "file permissions are not enforced for this process";
        saved = files.SaveParamFile();
    }
    EXPECT_FALSE(saved);
    ExpectOneMessageNaming("Fehler beim schreiben von", path);
    EXPECT_EQ(kembrix::test::ReadBytes(path), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"set.lpf"}));
}

// Failures that need no permissions, one per way a path can be unusable.
struct Unusable {
    const char* what;
    std::function<QString(SaveFailure&)> path;
};

TEST_F(SaveFailure, everyFailedSave_showsOneMessageNamingTheFile)
{
    const Unusable cases[] = {
        {"a folder of that name", [](SaveFailure& t) { return t.Folder("set.lpf", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        {"below a file", [](SaveFailure& t) {
             const QString file = t.work.filePath("datei");
             kembrix::test::WriteBytes(file, "x");
             return file + "/set.lpf";
         }},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.path(*this);
        person.messages.clear();
        g->ParamFileName = path;
        EXPECT_FALSE(files.SaveParamFile());
        ExpectOneMessageNaming("Fehler beim schreiben von", path);
    }
}

TEST_F(SaveFailure, everyFailedLoad_showsOneMessageNamingTheFile_tableUntouched)
{
    const int before = g->Param[1].Wert;
    const Unusable cases[] = {
        {"a folder", [](SaveFailure& t) { return t.Folder("ordner.lpf", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }},
        {"an empty file", [](SaveFailure& t) {
             const QString file = t.work.filePath("leer.lpf");
             kembrix::test::WriteBytes(file, QByteArray());
             return file;
         }},
        {"shorter than its header", [](SaveFailure& t) {
             const QString file = t.work.filePath("kurz.lpf");
             kembrix::test::WriteBytes(file, QByteArray(61, ' '));
             return file;
         }},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.path(*this);
        person.messages.clear();
        g->ParamFileName = path;
        EXPECT_FALSE(files.LoadParamFile());
        ExpectOneMessageNaming("Fehler beim lesen von", path);
        EXPECT_EQ(g->Param[1].Wert, before);
    }
}

TEST_F(SaveFailure, loadOfUnreadableFile_showsTheMessageNamingTheFile)
{
    g->ParamFileName = work.filePath("geheim.lpf");
    ASSERT_TRUE(files.SaveParamFile());
    QFile::setPermissions(g->ParamFileName, QFile::WriteOwner);
    bool loaded = true;
    {
        OrdinaryUser user;
        QFile probe(g->ParamFileName);
        if (probe.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "file permissions are not enforced for this process";
        loaded = files.LoadParamFile();
    }
    EXPECT_FALSE(loaded);
    ExpectOneMessageNaming("Fehler beim lesen von", g->ParamFileName);
}

// Sets a file-size limit for the lifetime of the object; writes beyond it fail with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool Ok() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

QByteArray Pattern(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i % 97);
    return bytes;
}

TEST(ParamFileSave, writeBeyondTheFileSizeLimit_failsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.lpf");
    const QByteArray old = Pattern(1000, 'a');
    test::WriteBytes(path, old);
    ASSERT_EQ(test::ReadBytes(path), old);

    const QByteArray image = Pattern(100 * ParamFileRecordSize, 'A');  // 6200 bytes
    QString error;
    {
        FileSizeLimit limit(4 * 1024);  // what "ulimit -f 4" allows
        ASSERT_TRUE(limit.Ok());
        error = WriteParamFile(path, image);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"set.lpf"}));  // no temporary left

    EXPECT_EQ(WriteParamFile(path, image), "");  // without the limit the same image is written
    EXPECT_EQ(test::ReadBytes(path), image);
}

#endif

}  // namespace
