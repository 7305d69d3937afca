// Saving and loading where the file system says no: a save that fails leaves the file that was
// there byte for byte, and every message names the file it is about. The read-only cases need
// file permissions that are enforced; a process running as root is checked as user "nobody"
// for the file system (Linux), elsewhere such a case is skipped.
// A full disk is not staged with /dev/full: the writer never writes into an existing file (it
// writes a new one beside it and renames), so a device cannot stand in for the disk; the
// file-size limit does that in ParamFileSaveFailureTest.cpp.
#ifndef _WIN32

#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unistd.h>
#ifdef __linux__
#include <sys/fsuid.h>
#endif

using namespace kembrix;
using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

namespace {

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

struct SaveFailure : ::testing::Test {
    SmallConfig config;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Core core{*g, person};
    ParamFileCommands files{core};
    QTemporaryDir work;

    void SetUp() override
    {
        config.Apply(*g);
        core.ReInit(5);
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

}  // namespace

#endif
