// One program on the port for the whole command, as kembrix-cli and kembrix-sim show it: a
// second receive while the first runs is refused at once, and a program killed mid-request
// leaves no exclusive pseudo-terminal behind for the next, ordinary user.
#ifdef __linux__

#include "CliProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kembrix::test {
namespace {

const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
const QString Opening = QStringLiteral("Empfangen..");
constexpr uid_t Nobody = 65534;

// kembrix-cli started with its standard output into a pipe that holds only the receive's
// opening line: the program stops at its first progress mark, in the middle of its command,
// until the test reads the pipe. Standard error goes to a file.
class StalledCli {
public:
    StalledCli(const QString& home, const QStringList& args, const QString& errFile)
    {
        if (::pipe2(pipe_, O_CLOEXEC) != 0)
            return;
        const int capacity = ::fcntl(pipe_[1], F_SETPIPE_SZ, 4096);
        const QByteArray filler(capacity - Opening.size(), ' ');
        if (capacity <= Opening.size() || ::write(pipe_[1], filler.constData(), filler.size()) != filler.size())
            return;
        QByteArrayList owned = {QFile::encodeName(CliBinary())};
        for (const QString& a : args)
            owned << QFile::encodeName(a);
        std::vector<char*> argv;
        for (QByteArray& a : owned)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        QByteArrayList env = {"HOME=" + QFile::encodeName(home), "XDG_CONFIG_HOME=" + QFile::encodeName(home) + "/.config"};
        for (char** e = environ; *e; ++e) {
            if (!QByteArray(*e).startsWith("HOME=") && !QByteArray(*e).startsWith("XDG_CONFIG_HOME="))
                env << QByteArray(*e);
        }
        std::vector<char*> envp;
        for (QByteArray& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, QFile::encodeName(errFile).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_[1]);
        pipe_[1] = -1;
    }
    ~StalledCli()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        for (const int fd : pipe_) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    bool Started() const { return pid_ > 0; }
    // Reads the standard output to its end, so that the program runs on, and waits for it.
    // Returns the exit status (-1 when it did not exit by itself) and what came after the filler.
    int Finish(QString& out)
    {
        QByteArray all;
        char chunk[4096];
        for (ssize_t n; (n = ::read(pipe_[0], chunk, sizeof chunk)) != 0;) {
            if (n > 0)
                all.append(chunk, static_cast<int>(n));
            else if (errno != EINTR)
                break;
        }
        out = QString::fromUtf8(all).trimmed();
        return Wait();
    }
    // Waits (at most 60 s) until the program is blocked writing its first progress mark: its
    // first parameter is done and its line closed, and nothing more happens on the line until
    // the pipe is read. False (and why) when it does not get there.
    ::testing::AssertionResult WaitUntilStalled() const
    {
        // While blocked in a system call the kernel shows its number and arguments there.
        const QString where = QStringLiteral("/proc/%1/syscall").arg(pid_);
        const QString writingToStdout = QStringLiteral("%1 0x1 ").arg(SYS_write);
        QString last;
        for (int tries = 0; tries < 6000; ++tries) {
            QFile file(where);
            if (!file.open(QIODevice::ReadOnly))
                return ::testing::AssertionFailure() << "cannot read " << where.toStdString();
            last = QString::fromLatin1(file.readAll());
            if (last.startsWith(writingToStdout))
                return ::testing::AssertionSuccess();
            ::usleep(10000);
        }
        return ::testing::AssertionFailure() << "not stalled on its output after 60 s: " << last.toStdString();
    }
    int Wait()
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
};

struct CliPortHold : ::testing::Test {
    QTemporaryDir home;
    SimulatorProcess sim;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
        ASSERT_TRUE(sim.Start({"--ini", DemoIni, "--log"}).isEmpty());
    }
    CliRun Run(const QStringList& args) { return RunCliIn(home.path(), args); }
    QStringList Cli(const QStringList& command) const
    {
        return QStringList{"--ini", DemoIni, "--device", sim.Device()} + command;
    }
};

TEST_F(CliPortHold, twoReceivesAtOnce_theSecondIsRefusedAtOnce_theFirstReadsItAll)
{
    const QString first = home.filePath("first.lpf");
    const QString second = home.filePath("second.lpf");
    StalledCli running(home.path(), Cli({"receive", first}), home.filePath("first.err"));
    ASSERT_TRUE(running.Started());
    // The first holds the port between two parameters and cannot end while stalled. (Refused
    // in the middle of a request, an ordinary user would meet the line's exclusive mode first:
    // the reason would be "Device or resource busy".)
    ASSERT_TRUE(sim.WaitForErrorLines(1, 60000)) << sim.StandardError().toStdString();
    ASSERT_TRUE(running.WaitUntilStalled());

    const CliRun refused = Run(Cli({"receive", second}));

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "Empfangen..\nERROR: COM 1 wird von einem anderen Programm benutzt\nEmpfangen abgebrochen\n");
    EXPECT_EQ(WithoutProgress(refused.err), sim.Device() + ": in use by another program: Resource temporarily unavailable\n");
    EXPECT_FALSE(QFileInfo::exists(second));

    QString out;
    EXPECT_EQ(running.Finish(out), 0) << out.toStdString() << ReadBytes(home.filePath("first.err")).toStdString();
    EXPECT_TRUE(out.startsWith(Opening + ".")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("\nEmpfangen beendet")) << out.toStdString();
    // The first one's set is the controller's, every value of it.
    const CliRun compare = Run(Cli({"compare", first}));
    EXPECT_EQ(compare.exitCode, 0) << compare.out.toStdString();
    EXPECT_TRUE(compare.out.endsWith("\nVergleich beendet\n")) << compare.out.toStdString();
}

// The ordinary user of the kill test: the test's own user, or "nobody" when it runs as root.
struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};
OrdinaryUser TheOrdinaryUser()
{
    return ::geteuid() == 0 ? OrdinaryUser{Nobody, Nobody} : OrdinaryUser{::getuid(), ::getgid()};
}

// In a child that has become the ordinary user (forked, so only plain system calls).
bool BecomeOrdinaryUser()
{
    if (::geteuid() != 0)
        return true;
    const OrdinaryUser user = TheOrdinaryUser();
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

// Runs check as the ordinary user in a child process; its result (0..124), 125 when the child
// could not become that user, -1 when it did not end by itself.
template <typename Check>
int AsOrdinaryUser(const Check& check)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(BecomeOrdinaryUser() ? check() : 125);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder of the ordinary user's own with what its receive needs: the program (a hard link,
// or a copy where the build lies on another file system) and the demo configuration, so that
// neither the test's temporary folder (a private TMPDIR of mode 0700) nor the build's place (a
// clone inside such a folder) has to be open to that user. Removed with everything in it, also
// when the test fails.
class OrdinaryUserFolder {
public:
    // Empty when ready, else why no such folder could be made.
    QString Make()
    {
        QStringList tried;
        for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
            if (!tried.contains(base) && MakeIn(base))
                return QString();
            tried << base;
        }
        return QStringLiteral("user %1 can reach no folder made in %2").arg(TheOrdinaryUser().uid).arg(tried.join(", "));
    }
    QString Path() const { return dir_->path(); }
    QString FilePath(const QString& name) const { return dir_->filePath(name); }
    QString Cli() const { return dir_->filePath("kembrix-cli"); }
    QString Ini() const { return dir_->filePath("demo/VF.INI"); }

private:
    bool MakeIn(const QString& base)
    {
        dir_ = std::make_unique<QTemporaryDir>(base + "/kembrix-user-XXXXXX");
        if (!dir_->isValid() || !QDir(dir_->path()).mkdir("demo"))
            return false;
        const QByteArray cli = QFile::encodeName(Cli());
        if (::link(QFile::encodeName(CliBinary()).constData(), cli.constData()) != 0
            && !(QFile::copy(CliBinary(), Cli()) && ::chmod(cli.constData(), 0755) == 0))
            return false;
        const QDir demo(QFileInfo(DemoIni).path());
        for (const QString& name : demo.entryList(QDir::Files)) {
            if (!QFile::copy(demo.filePath(name), dir_->filePath("demo/" + name)))
                return false;
        }
        const OrdinaryUser user = TheOrdinaryUser();
        if (::chown(QFile::encodeName(Path()).constData(), user.uid, user.gid) != 0)
            return false;
        const QByteArray path = QFile::encodeName(Path()), ini = QFile::encodeName(Ini());
        return AsOrdinaryUser([&] {
                   return ::access(path.constData(), R_OK | W_OK | X_OK) == 0 && ::access(cli.constData(), X_OK) == 0
                                  && ::access(ini.constData(), R_OK) == 0
                              ? 0
                              : 1;
               })
               == 0;
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs the folder's kembrix-cli as the ordinary user, with its settings store in that folder and
// nothing on standard input; a run that has not ended after 120 s is killed and reported.
CliRun RunAsOrdinaryUser(const OrdinaryUserFolder& folder, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder.Path());
    env.insert("XDG_CONFIG_HOME", folder.FilePath(".config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder.Path());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setChildProcessModifier([] {
        if (!BecomeOrdinaryUser())
            ::_exit(125);
    });
    p.start(folder.Cli(), args);
    if (!p.waitForStarted(30000)) {
        ADD_FAILURE() << folder.Cli().toStdString() << " did not start: " << p.errorString().toStdString();
        return {};
    }
    const bool ended = p.waitForFinished(120000);
    if (!ended) {
        p.kill();
        p.waitForFinished(10000);
    }
    const CliRun r{ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                   ProgramText(p.readAllStandardOutput()), ProgramText(p.readAllStandardError())};
    EXPECT_TRUE(ended) << "the receive as an ordinary user did not end within 120 s; it wrote:\n"
                       << r.out.toStdString() << r.err.toStdString();
    return r;
}

// Waits (at most 30 s) until the ordinary user can open the device: the simulator clears what
// a killed program left once it notices that the program is gone. 0: it can, 1: it cannot.
int OrdinaryUserCanOpen(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    return AsOrdinaryUser([&] {
        for (int tries = 0; tries < 3000; ++tries) {
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return 0;
            }
            if (errno != EBUSY)
                return 2;
            ::usleep(10000);
        }
        return 1;
    });
}

TEST_F(CliPortHold, programKilledMidRequest_nextReceiveByAnOrdinaryUserWorks)
{
    // The ordinary user needs the device and a folder of its own.
    const QString device = QFileInfo(sim.Device()).canonicalFilePath();
    ASSERT_TRUE(device.startsWith("/dev/pts/")) << device.toStdString();
    if (::geteuid() == 0) {
        if (AsOrdinaryUser([] { return 0; }) != 0)
            GTEST_SKIP() << "cannot become user nobody here";
        ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0666), 0);
    }
    OrdinaryUserFolder user;
    const QString notMade = user.Make();
    ASSERT_TRUE(notMade.isEmpty()) << notMade.toStdString();

    const struct {
        const char* what;
        int signal;
    } cases[] = {{"SIGKILL", SIGKILL}, {"SIGTERM", SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int requests = sim.StandardError().count('\n');
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        killed.setProcessEnvironment(env);
        killed.setStandardInputFile(QProcess::nullDevice());
        killed.start(CliBinary(), {"--no-log", "--choose", "pc", "--ini", DemoIni, "--device", device, "receive",
                                   home.filePath("killed.lpf")});
        ASSERT_TRUE(killed.waitForStarted(10000));
        // Mid-receive: between the requests of a parameter the port is open, exclusive.
        ASSERT_TRUE(sim.WaitForErrorLines(requests + 5, 60000)) << sim.StandardError().toStdString();
        ::kill(static_cast<pid_t>(killed.processId()), c.signal);
        ASSERT_TRUE(killed.waitForFinished(60000));

        EXPECT_EQ(OrdinaryUserCanOpen(device), 0);
        const QString out = user.FilePath(QString("after-%1.lpf").arg(c.what));
        const CliRun r = RunAsOrdinaryUser(
            user, {"--no-log", "--choose", "pc", "--ini", user.Ini(), "--device", device, "receive", out});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith("\nEmpfangen beendet\n")) << r.out.toStdString();
        const CliRun compare = Run({"--ini", DemoIni, "--device", device, "compare", out});
        EXPECT_EQ(compare.exitCode, 0) << compare.out.toStdString();
    }
}

}  // namespace
}  // namespace kembrix::test

#endif
