#pragma once
// The simulator's end of a pseudo-terminal: the master side, in raw mode, and the device
// path of the slave side that the program opens as its serial port. The simulator keeps one
// descriptor of the slave open itself, so the line stays up while the program has its port
// closed between requests.

#include <QByteArray>
#include <QString>

namespace kembrix::sim {

class PtyLine {
public:
    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // Empty on success, else the description of what failed.
    [[nodiscard]] QString Open();
    [[nodiscard]] bool IsOpen() const { return master_ >= 0; }
    // Closes both descriptors: the device disappears, as an unplugged adapter does.
    void Close();

    [[nodiscard]] QString DevicePath() const { return path_; }
    int Descriptor() const { return master_; }

    // Everything the program has written so far, without blocking. lost: the line is gone.
    [[nodiscard]] QByteArray ReadAvailable(bool& lost);
    // Writes all bytes, waiting at most timeoutMs for room. False when they did not all go.
    [[nodiscard]] bool Write(const QByteArray& bytes, int timeoutMs = 1000);
    // Waits until the program has read everything written (at most timeoutMs).
    [[nodiscard]] bool WaitUntilTaken(int timeoutMs);

    // Readable when a program opens or closes the device (-1 where the system cannot tell).
    int ClientDescriptor() const { return watch_; }
    // Takes those notices. When a program has closed the device and nobody opened it since,
    // its exclusive mode is cleared: a program killed mid-request cannot clear it itself, and
    // since this end keeps the terminal open, the mode would otherwise shut out every ordinary
    // user's next opening.
    void TakeClientNotices();

private:
    int master_ = -1;
    int slave_ = -1;
    int watch_ = -1;   // notices of openings and closings of the slave (inotify)
    QString path_;
};

}  // namespace kembrix::sim
