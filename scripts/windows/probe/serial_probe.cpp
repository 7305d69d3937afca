// serial-probe PORT [8N1|7O1] [blocking|events|win32|win32-noevent|win32-read]: opens PORT with QSerialPort, sends the
// controller's version request and prints, with the time since the start, each step and
// every chunk that arrives within two seconds. "blocking" waits with waitForReadyRead (as
// the program's port does), "events" lets an event loop deliver readyRead. "win32" does
// without Qt the first steps that QSerialPort's open takes on Windows (an overlapped handle,
// SetCommMask(EV_RXCHAR), an overlapped WaitCommEvent), to see which of them blocks;
// "win32-noevent" leaves the OVERLAPPED's event out, as QSerialPort does; "win32-read" talks
// through a synchronous handle with timed reads, without WaitCommEvent.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <cstdio>

#include <windows.h>

namespace {
QElapsedTimer clock_;

void Say(const char* what, const QByteArray& detail = {})
{
    std::printf("%6lld ms  %s %s\n", static_cast<long long>(clock_.elapsed()), what, detail.constData());
    std::fflush(stdout);
}

QByteArray Shown(const QByteArray& bytes)
{
    QByteArray out;
    for (char c : bytes)
        out += (c >= 32 && c < 127) ? QByteArray(1, c) : "<" + QByteArray::number(uchar(c), 16).toUpper() + ">";
    return out;
}

QByteArray VersionRequest()
{
    QByteArray frame("#0102v00");
    int sum = 0;
    for (char c : frame)
        sum += uchar(c);
    return frame + QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0') + '\r';
}
// withEvent: the OVERLAPPED carries an event (as most programs do); without it (as QSerialPort,
// which takes completions from a completion port) the wait must still return at once.
int Win32(const QString& name, bool withEvent)
{
    const std::wstring path = (QStringLiteral("\\\\.\\") + name).toStdWString();
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Say("CreateFile failed:", QByteArray::number(uint(::GetLastError())));
        return 1;
    }
    Say("CreateFile(FILE_FLAG_OVERLAPPED) ok");
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    ::GetCommState(handle, &dcb);
    dcb.BaudRate = 9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = dcb.fOutX = dcb.fInX = FALSE;
    Say("SetCommState(9600 8N1, binary):", ::SetCommState(handle, &dcb) ? "ok" : "failed");
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    Say("SetCommTimeouts(return at once):", ::SetCommTimeouts(handle, &timeouts) ? "ok" : "failed");
    Say("SetCommMask(EV_RXCHAR):", ::SetCommMask(handle, EV_RXCHAR) ? "ok" : "failed");
    // QSerialPort takes every completion from a completion port bound to the handle.
    HANDLE completions = ::CreateIoCompletionPort(handle, nullptr, 1, 0);
    Say("CreateIoCompletionPort:", completions ? "ok" : "failed");
    OVERLAPPED overlapped{};
    overlapped.hEvent = withEvent ? ::CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
    DWORD mask = 0;
    Say(withEvent ? "WaitCommEvent(overlapped, hEvent set) ..." : "WaitCommEvent(overlapped, hEvent NULL) ...");
    const BOOL done = ::WaitCommEvent(handle, &mask, &overlapped);
    const DWORD error = ::GetLastError();
    Say("WaitCommEvent returned:", (done ? QByteArray("TRUE mask ") + QByteArray::number(uint(mask))
                                         : QByteArray("FALSE error ") + QByteArray::number(uint(error)))
                                        + (error == ERROR_IO_PENDING ? " (ERROR_IO_PENDING)" : ""));
    {
        // Whether it completed at once or is pending, its completion must reach the port.
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* completed = nullptr;
        const BOOL got = ::GetQueuedCompletionStatus(completions, &bytes, &key, &completed, 5000);
        Say(got || completed ? "completion packet arrived, mask" : "no completion packet in 5 s, mask",
            QByteArray::number(uint(mask)));
    }
    if (overlapped.hEvent && !done && error == ERROR_IO_PENDING) {
        // The peer writes a byte 3 s after the start: EV_RXCHAR should end the wait then.
        const DWORD waited = ::WaitForSingleObject(overlapped.hEvent, 5000);
        Say(waited == WAIT_OBJECT_0 ? "EV_RXCHAR wait ended, mask" : "EV_RXCHAR wait: nothing in 5 s, mask",
            QByteArray::number(uint(mask)));
        COMSTAT status{};
        DWORD errors = 0;
        ::ClearCommError(handle, &errors, &status);
        Say("ClearCommError: bytes in the input queue", QByteArray::number(uint(status.cbInQue)));
    }
    if (overlapped.hEvent)
        ::CloseHandle(overlapped.hEvent);
    ::CloseHandle(handle);
    ::CloseHandle(completions);
    return 0;
}
// A synchronous handle (no FILE_FLAG_OVERLAPPED) and timed reads: ReadFile returns as soon as
// one byte is there, or after the total timeout; no WaitCommEvent at all.
int Win32Read(const QString& name)
{
    const std::wstring path = (QStringLiteral("\\\\.\\") + name).toStdWString();
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Say("CreateFile failed:", QByteArray::number(uint(::GetLastError())));
        return 1;
    }
    Say("CreateFile(synchronous) ok");
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    ::GetCommState(handle, &dcb);
    dcb.BaudRate = 9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    Say("SetCommState(9600 8N1, binary):", ::SetCommState(handle, &dcb) ? "ok" : "failed");
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = 1000;
    timeouts.WriteTotalTimeoutConstant = 1000;
    Say("SetCommTimeouts(first byte or 1000 ms):", ::SetCommTimeouts(handle, &timeouts) ? "ok" : "failed");
    const QByteArray request = VersionRequest();
    DWORD written = 0;
    const BOOL wrote = ::WriteFile(handle, request.constData(), DWORD(request.size()), &written, nullptr);
    Say(wrote ? "WriteFile ok, bytes" : "WriteFile failed, bytes", QByteArray::number(uint(written)));
    QByteArray answer;
    for (int i = 0; i < 8 && !answer.endsWith('\r'); ++i) {
        char buffer[256];
        DWORD got = 0;
        const BOOL read = ::ReadFile(handle, buffer, sizeof buffer, &got, nullptr);
        const QByteArray chunk(buffer, int(got));
        answer += chunk;
        Say(read ? "ReadFile ok:" : "ReadFile failed:", QByteArray::number(uint(got)) + " bytes " + Shown(chunk));
    }
    Say("answer:", Shown(answer));
    ::CloseHandle(handle);
    return answer.endsWith('\r') ? 0 : 3;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    clock_.start();
    const QStringList args = app.arguments();
    const QString name = args.value(1, QStringLiteral("COM1"));
    const bool sevenOdd = args.value(2) == QLatin1String("7O1");
    const bool events = args.value(3) == QLatin1String("events");
    if (args.value(3) == QLatin1String("win32-read"))
        return Win32Read(name);
    if (args.value(3).startsWith(QLatin1String("win32")))
        return Win32(name, args.value(3) == QLatin1String("win32"));
    QSerialPort port;
    port.setPortName(name);
    port.setBaudRate(9600);
    port.setDataBits(sevenOdd ? QSerialPort::Data7 : QSerialPort::Data8);
    port.setParity(sevenOdd ? QSerialPort::OddParity : QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    Say("open", name.toUtf8());
    if (!port.open(QIODevice::ReadWrite)) {
        Say("open failed:", port.errorString().toUtf8());
        return 1;
    }
    Say("opened");
    Say("setRequestToSend(false) ...");
    const bool rts = port.setRequestToSend(false);
    Say("setRequestToSend(false):", rts ? "ok" : port.errorString().toUtf8());
    port.clearError();
    const QByteArray request = VersionRequest();
    Say("write", Shown(request));
    port.write(request);
    Say("waitForBytesWritten:", port.waitForBytesWritten(1000) ? "ok" : port.errorString().toUtf8());
    QByteArray answer;
    if (events) {
        QObject::connect(&port, &QSerialPort::readyRead, [&] {
            const QByteArray chunk = port.readAll();
            answer += chunk;
            Say("readyRead:", Shown(chunk));
        });
        QTimer::singleShot(2000, &app, &QCoreApplication::quit);
        app.exec();
    } else {
        while (clock_.elapsed() < 4000 && !answer.endsWith('\r')) {
            const bool ready = port.waitForReadyRead(2000);
            const QByteArray chunk = port.readAll();
            answer += chunk;
            Say(ready ? "waitForReadyRead true:" : "waitForReadyRead false:",
                ready ? Shown(chunk) : port.errorString().toUtf8() + " " + Shown(chunk));
            if (!ready)
                break;
        }
    }
    Say("answer:", Shown(answer));
    port.close();
    Say("closed");
    return answer.endsWith('\r') ? 0 : 3;
}
