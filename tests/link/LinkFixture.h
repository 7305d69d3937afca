#pragma once
// A link on the fake device with the link's timers on the manual clock, so time-outs cost
// no real time. Slot 1 is set up as the program does at start-up (kind 16, "9600,o,7,1").

#include "core/Globals.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingFrontend.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace kembrix::test {

// An answer frame built field by field: header, status, data, checksum, line end.
inline QByteArray AnswerBytes(const QByteArray& data, const QByteArray& header = "!0102",
                              char status = '0', char lineEnd = '\r')
{
    const QByteArray body = header + status + data;
    int sum = 0;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    return body + QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0') + lineEnd;
}

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        port.UseClock(timers);
        g.Adresse = 1;
        g.Schnittstelle = 1;
        g.VersionTab.resize(3);
        g.VersionTab[1].Kennung = QStringLiteral("SL");  // write letter S, read letter L
        g.VersionIdx = 1;
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        ForgetRecords();
    }

    // Drop what the set-up's test opening left in the records.
    void ForgetRecords()
    {
        port.openings.clear();
        port.frames.clear();
        port.writeTimes.clear();
        port.rtsChanges.clear();
        port.calls.clear();
    }

    QStringList LogLines() const
    {
        QStringList lines = log.Text().split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    Globals g;
    RecordingFrontend frontend{g};
    Timers timers;
    ReportLog log{frontend, timers};
    FakeSerialPort port;
    Link link{g, timers, log, port};
};

}  // namespace kembrix::test
