#pragma once
// The simulated controller: its 16-bit records, its command letters, its version and its
// device address, and the answer it gives to one request frame. Plain Qt Core, no line:
// tests drive it in-process, the pseudo-terminal server feeds it what arrives on the line.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <optional>

namespace kembrix::sim {

// Error codes of an error answer ("?" followed by the code).
namespace Code {
inline constexpr char SerialMode[] = "02";     // mode field is not "02"
inline constexpr char UnknownLetter[] = "04";  // neither "v00" nor a known command letter
inline constexpr char Malformed[] = "05";      // wrong length of the request or its fields
inline constexpr char BadCharacter[] = "06";   // wrong checksum, or a non-hex digit in a number
inline constexpr char NoRecord[] = "07";       // a record the controller does not hold
}  // namespace Code

// Sum of the character codes modulo 256 as two upper-case hex digits.
[[nodiscard]] QByteArray Checksum(const QByteArray& text);

// A complete answer: five-character header ("!", address, "02"), body, checksum, CR.
[[nodiscard]] QByteArray BuildAnswer(int address, const QByteArray& body);

class ControllerModel {
public:
    // versionData: the data text of the version answer (four characters of head, four hex
    // digits). writeLetter/readLetter: the version's Kennung.
    ControllerModel(int address, char writeLetter, char readLetter, QByteArray versionData);

    int Address() const { return address_; }
    char WriteLetter() const { return writeLetter_; }
    char ReadLetter() const { return readLetter_; }
    const QByteArray& VersionData() const { return versionData_; }

    // A request names a byte address; the record holding it is the one at the even address
    // below, so the two bytes of a record (even = upper, odd = lower) share one value.
    static quint16 RecordOf(quint16 number) { return number & 0xFFFE; }

    // Adds the record when it is not held yet.
    void SetRecord(quint16 number, quint16 value);
    // Sets the upper byte (even number) or the lower byte (odd number) of the record.
    void SetByte(quint16 number, int byte);
    [[nodiscard]] std::optional<quint16> Record(quint16 number) const;
    const QMap<quint16, quint16>& Records() const { return records_; }

    // Writes to this record are answered as done but change nothing (a record the controller
    // keeps read-only, to exercise a verified send).
    void IgnoreWritesTo(quint16 number) { ignoredWrites_.insert(RecordOf(number)); }

    // True when the frame's address field names this controller.
    [[nodiscard]] bool IsAddressed(const QByteArray& frame) const;

    // The answer to one request frame ("#" .. checksum, without its CR), or nullopt when the
    // frame is not addressed to this controller (no answer at all). A write is stored.
    [[nodiscard]] std::optional<QByteArray> Answer(const QByteArray& frame);

private:
    [[nodiscard]] QByteArray Good(const QByteArray& data) const;
    [[nodiscard]] QByteArray Error(const char* code) const;
    [[nodiscard]] QByteArray Serve(const QByteArray& text);
    [[nodiscard]] QByteArray ServeRead(const QByteArray& text) const;
    [[nodiscard]] QByteArray ServeWrite(const QByteArray& text);

    int address_;
    char writeLetter_;
    char readLetter_;
    QByteArray versionData_;
    QMap<quint16, quint16> records_;
    QSet<quint16> ignoredWrites_;
};

}  // namespace kembrix::sim
