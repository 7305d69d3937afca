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
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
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
    void Signal(int signal) { ::kill(pid_, signal); }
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
    // The first has asked the controller: it holds the port, and it cannot end while stalled.
    ASSERT_TRUE(sim.WaitForErrorLines(1, 60000)) << sim.StandardError().toStdString();

    const CliRun refused = Run(Cli({"receive", second}));

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "Empfangen..\nERROR: COM 1 wird von einem anderen Programm benutzt\nEmpfangen abgebrochen\n");
    EXPECT_EQ(refused.err, sim.Device() + ": in use by another program: Resource temporarily unavailable\n");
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

// Runs kembrix-cli as an ordinary user: the test's own user, or "nobody" when it runs as root.
CliRun RunAsOrdinaryUser(const QString& home, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    p.setProcessEnvironment(env);
    if (::geteuid() == 0) {
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(125);
        });
    }
    p.start(CliBinary(), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), ProgramText(p.readAllStandardOutput()), ProgramText(p.readAllStandardError())};
}

// Waits (at most 30 s) until an ordinary user can open the device: the simulator clears what a
// killed program left once it notices that the program is gone. 0: it can, 1: it cannot.
int OrdinaryUserCanOpen(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(125);
        for (int tries = 0; tries < 3000; ++tries) {
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                ::_exit(0);
            }
            if (errno != EBUSY)
                ::_exit(2);
            ::usleep(10000);
        }
        ::_exit(1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CliPortHold, programKilledMidRequest_nextReceiveByAnOrdinaryUserWorks)
{
    // The ordinary user needs the device, the configuration and a folder of its own.
    const QString device = QFileInfo(sim.Device()).canonicalFilePath();
    ASSERT_TRUE(device.startsWith("/dev/pts/")) << device.toStdString();
    QTemporaryDir userHome;
    ASSERT_TRUE(QFile::setPermissions(userHome.path(), QFileDevice::Permissions(0x7777)));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0666), 0);
        const pid_t probe = ::fork();
        if (probe == 0)
            ::_exit(::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 ? 0 : 1);
        int status = 0;
        ::waitpid(probe, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            GTEST_SKIP() << "cannot become user nobody here";
    }
    const struct {
        const char* what;
        int signal;
    } cases[] = {{"SIGKILL", SIGKILL}, {"SIGTERM", SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int requests = sim.StandardError().count('\n');
        QProcess killed;
        killed.start(CliBinary(), {"--no-log", "--ini", DemoIni, "--device", device, "receive", home.filePath("killed.lpf")});
        ASSERT_TRUE(killed.waitForStarted(10000));
        // Mid-receive: between the requests of a parameter the port is open, exclusive.
        ASSERT_TRUE(sim.WaitForErrorLines(requests + 5, 60000)) << sim.StandardError().toStdString();
        ::kill(static_cast<pid_t>(killed.processId()), c.signal);
        ASSERT_TRUE(killed.waitForFinished(60000));

        EXPECT_EQ(OrdinaryUserCanOpen(device), 0);
        const QString out = QDir(userHome.path()).filePath(QString("after-%1.lpf").arg(c.what));
        const CliRun r = RunAsOrdinaryUser(userHome.path(), {"--no-log", "--ini", DemoIni, "--device", device, "receive", out});
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith("\nEmpfangen beendet\n")) << r.out.toStdString();
        const CliRun compare = Run({"--ini", DemoIni, "--device", device, "compare", out});
        EXPECT_EQ(compare.exitCode, 0) << compare.out.toStdString();
    }
}

}  // namespace
}  // namespace kembrix::test

#endif
