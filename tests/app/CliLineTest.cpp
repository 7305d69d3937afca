// kembrix-cli and the serial line: a line that falls silent mid-receive, and commands that
// have no business with the port never opening it.

#include "CliProcess.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QTemporaryDir>

#ifdef __linux__
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kembrix::test {
namespace {

const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");

// GoogleTest builds a new fixture for each test, so the device link and the received set live in a
// directory of their own that goes away with it.
struct CliLine : ::testing::Test {
    QTemporaryDir home;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
    }
    CliRun Run(const QStringList& args) { return RunCliIn(home.path(), args); }
};

// The demo's KMR-003.0: the installation-type entry and 13 parameters, the first five of them
// these.
const QStringList FirstFive = {"HK1_RaumSollTag", "HK1_RaumSollNacht", "HK1_Steigung", "HK1_Niveau", "HK1_VlMax"};

TEST_F(CliLine, silentLine_askedOnce_abbrechenEndsTheReceiveAsACancel)
{
    SimRun sim;
    // Version and installation type are answered, then nothing.
    ASSERT_TRUE(sim.Start({"--ini", DemoIni, "--version", "KMR-003.0", "--silent-after", "2"}, home.filePath("tty"))
                    .isEmpty());
    const QString out = home.filePath("set.lpf");

    const CliRun r = Run({"--ini", DemoIni, "--device", sim.Device(), "--choose", "pc", "receive", out});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.count("Fehler bei: "), 5) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\nEmpfangen abgebrochen\n")) << r.out.toStdString();
    EXPECT_EQ(WithoutProgress(r.err), "Der Regler antwortet nicht.\n\nBitte wählen Sie:\n-> Abbrechen\n");
    EXPECT_FALSE(QFileInfo::exists(out));  // nothing was read
}

// A line that streams characters without a line end after the version and the installation
// type: each request reads a bounded amount and shows only its beginning, and since no frame
// comes the line counts as silent, so the question comes as on a dead line.
TEST_F(CliLine, floodingLine_endsEachRequestShortAndCountsAsSilent)
{
    SimRun sim;
    ASSERT_TRUE(sim.Start({"--ini", DemoIni, "--version", "KMR-003.0", "--flood-after", "2"}, home.filePath("tty"))
                    .isEmpty());

    const CliRun r = Run({"--ini", DemoIni, "--device", sim.Device(), "--choose", "pc", "receive", home.filePath("set.lpf")});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(WithoutProgress(r.err), "Der Regler antwortet nicht.\n\nBitte wählen Sie:\n-> Abbrechen\n");
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The stream begins right behind the installation type's answer, which is lost in it too.
    EXPECT_TRUE(r.out.contains("\nFehler bei: AnlagenNummer\n")) << r.out.left(2000).toStdString();
    EXPECT_EQ(r.out.count("Fehler bei: HK1_"), 5) << r.out.left(2000).toStdString();
    for (const QString& line : lines) {
        if (line.startsWith("ERROR: ")) {
            EXPECT_TRUE(line.startsWith(QString::fromUtf8("ERROR: ungültiger Empfang:  (") + QString(40, 'F') + "... ("))
                << line.left(200).toStdString();
        }
        EXPECT_LT(line.size(), 120) << line.left(200).toStdString();
    }
    EXPECT_TRUE(r.out.endsWith("\nEmpfangen abgebrochen\n")) << r.out.right(300).toStdString();
}

TEST_F(CliLine, silentStretch_weiterVersuchen_readsTheRestOnceTheLineIsBack)
{
    SimRun sim;
    // Five parameters' worth of requests (three attempts each) unanswered; the line still
    // echoes them, which is no answer from the controller.
    ASSERT_TRUE(sim.Start({"--ini", DemoIni, "--version", "KMR-003.0", "--echo", "--silent-after", "2",
                           "--silent-for", "15"},
                          home.filePath("tty"))
                    .isEmpty());
    const QString out = home.filePath("set.lpf");

    const CliRun r = Run({"--ini", DemoIni, "--device", sim.Device(), "--choose", "other", "receive", out});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("\nEmpfangen beendet\n")) << r.out.toStdString();
    EXPECT_TRUE(WithoutProgress(r.err).endsWith("-> Weiter versuchen\n")) << r.err.toStdString();
    EXPECT_EQ(r.err.count("Der Regler antwortet nicht."), 1);
    const QByteArray file = ReadBytes(out);
    for (const QString& ident : FirstFive)
        EXPECT_FALSE(file.contains(ident.toLatin1())) << ident.toStdString();
    EXPECT_TRUE(file.contains("HK1_PumpeNachlauf"));
    EXPECT_EQ(file.size(), (1 + 14 - 5) * 62);
}

#ifdef __linux__
// Counts the openings of one file (through a symbolic link: of its target).
class OpenWatch {
public:
    explicit OpenWatch(const QString& path)
        : fd_(inotify_init1(IN_NONBLOCK)), watch_(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN))
    {
    }
    ~OpenWatch() { ::close(fd_); }
    bool Valid() const { return fd_ >= 0 && watch_ >= 0; }
    int Opens()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return opens;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    int watch_;
};

TEST_F(CliLine, offlineCommands_neverOpenThePort_theLineCommandsDo)
{
    SmallConfig config;
    const QString ini = config.Path("VF.INI");
    SimRun sim;
    ASSERT_TRUE(sim.Start({"--ini", ini}, home.filePath("tty")).isEmpty());
    const QString set = config.Path("set.lpf");
    ASSERT_EQ(Run({"--ini", ini, "--device", sim.Device(), "receive", set}).exitCode, 0);
    // The offline commands get a device that only this test knows, a named pipe in its own
    // folder: an opening of the simulator's pseudo-terminal may also come from a program of
    // another test that still holds its number, but nobody else opens this pipe. (Opening a
    // pipe for reading and writing succeeds at once, so a port opening is seen, not blocked.)
    const QString privateDevice = home.filePath("offline-device");
    ASSERT_EQ(::mkfifo(QFile::encodeName(privateDevice).constData(), 0600), 0);

    struct Case {
        QStringList command;
        bool opensPort;
    };
    const Case cases[] = {
        {{"versions"}, false},
        {{"arts"}, false},
        {{"show"}, false},
        {{"show", set}, false},
        {{"convert", set, config.Path("copy.lpf")}, false},
        {{"print", set, "--pdf", config.Path("set.pdf")}, false},
        {{"compare", set}, true},
    };
    for (const Case& c : cases) {
        const QString device = c.opensPort ? sim.Device() : privateDevice;
        OpenWatch watch(device);
        ASSERT_TRUE(watch.Valid());
        const CliRun r = Run(QStringList{"--ini", ini, "--device", device} + c.command);
        EXPECT_EQ(r.exitCode, 0) << c.command.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(watch.Opens() > 0, c.opensPort) << c.command.join(' ').toStdString();
    }
}
#endif

#ifndef _WIN32
// A port that cannot be opened: the report line stays as it is, and standard error says once
// which device it was and the system's reason (for a missing permission, also the way out).
TEST_F(CliLine, portThatCannotBeOpened_namesTheDeviceAndTheReasonOnce)
{
    const QString file = home.filePath("kein-tty");
    WriteBytes(file, "x");
    const QString locked = home.filePath("gesperrt");
    WriteBytes(locked, "x");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile probe(locked);
    const bool permissionsEnforced = !probe.open(QIODevice::ReadWrite);  // not for root
    struct Case {
        const char* what;
        QString device;
        QString reason;
    };
    QVector<Case> cases = {
        {"missing", "/nonexistent", "/nonexistent: cannot open: No such file or directory"},
        {"a folder", home.path(), home.path() + ": cannot open: Is a directory"},
        {"no serial device", file, file + ": not a serial device: Inappropriate ioctl for device"},
    };
    if (permissionsEnforced)
        cases.append({"no permission", locked,
                      locked + ": cannot open: Permission denied — Benutzer zur Gruppe dialout hinzufügen."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = Run({"--ini", DemoIni, "--device", c.device, "receive", home.filePath("set.lpf")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.contains("\nERROR: COM 1 nicht verfügber\n")) << r.out.toStdString();
        EXPECT_EQ(WithoutProgress(r.err), c.reason + "\n");
    }
}
#endif

}  // namespace
}  // namespace kembrix::test
