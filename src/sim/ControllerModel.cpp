/*
 * Answers request frames from a map of 16-bit records kept under even numbers. Answer checks
 * address, length, checksum and mode in that order, then passes the inner text to Serve, which
 * chooses version, read or write by letter and length. Replies are wrapped by BuildAnswer, with
 * "0" before good data and "?" before an error code. Records must be put in with SetRecord or
 * SetByte first, since requests neither create them nor read missing ones.
 */
#include "sim/ControllerModel.h"

#include <algorithm>

namespace kembrix::sim {

namespace {

// Hex digits of either case; nullopt when any character is not one.
std::optional<quint16> ParseHex(const QByteArray& digits)
{
    // toUInt alone would accept blanks and a "0x" prefix.
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    // all_of is true for empty input, so that case needs its own test. Callers pass two or four
    // digits, so the value fits 16 bits.
    if (!allHex || digits.isEmpty()) return std::nullopt;
    return static_cast<quint16>(digits.toUInt(nullptr, 16));
}

QByteArray Hex(uint value, int digits)
{
    // Pads short values and keeps the low digits of long ones: with two digits, 10 gives "0A" and
    // 0x123 gives "23".
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0').right(digits);
}

}  // namespace

QByteArray Checksum(const QByteArray& text)
{
    uint sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return Hex(sum % 256, 2);
}

QByteArray BuildAnswer(int address, const QByteArray& body)
{
    const QByteArray text = "!" + Hex(static_cast<uint>(address) & 0xFF, 2) + "02" + body;
    // The checksum covers header and body but not the CR: address 1 with body "0" gives "!01020",
    // sum 276, 276 % 256 = 20, so "14" follows.
    return text + Checksum(text) + '\r';
}

ControllerModel::ControllerModel(int address, char writeLetter, char readLetter, QByteArray versionData)
    : address_(address), writeLetter_(writeLetter), readLetter_(readLetter),
      versionData_(std::move(versionData))
{
}

void ControllerModel::SetRecord(quint16 number, quint16 value)
{
    records_[RecordOf(number)] = value;
}

void ControllerModel::SetByte(quint16 number, int byte)
{
    // A record not held counts as 0 and is added. With 0x1200 at 0x0100, byte 0x34 at 0x0101 gives
    // 0x1234.
    const quint16 old = records_.value(RecordOf(number), 0);
    const quint16 b = static_cast<quint16>(byte & 0xFF);
    records_[RecordOf(number)] = (number & 1) ? static_cast<quint16>((old & 0xFF00) | b)
                                              : static_cast<quint16>((old & 0x00FF) | (b << 8));
}

std::optional<quint16> ControllerModel::Record(quint16 number) const
{
    // A lookup with a default could not tell a held 0 from a missing record.
    const auto it = records_.constFind(RecordOf(number));
    if (it == records_.constEnd()) return std::nullopt;
    return *it;
}

bool ControllerModel::IsAddressed(const QByteArray& frame) const
{
    if (frame.size() < 3 || frame[0] != '#') return false;
    const auto target = ParseHex(frame.mid(1, 2));
    return target && *target == (static_cast<uint>(address_) & 0xFF);
}

std::optional<QByteArray> ControllerModel::Answer(const QByteArray& frame)
{
    if (!IsAddressed(frame)) return std::nullopt;
    // Seven characters are the least: "#", two each for address, mode and checksum, and no text.
    if (frame.size() < 7) return Error(Code::Malformed);
    // A frame with a wrong checksum cannot be trusted in any field, so it is checked first.
    if (Checksum(frame.left(frame.size() - 2)) != frame.right(2)) return Error(Code::BadCharacter);
    if (frame.mid(3, 2) != "02") return Error(Code::SerialMode);
    return Serve(frame.mid(5, frame.size() - 7));
}

QByteArray ControllerModel::Good(const QByteArray& data) const
{
    return BuildAnswer(address_, "0" + data);
}

QByteArray ControllerModel::Error(const char* code) const
{
    return BuildAnswer(address_, QByteArray("?") + code);
}

QByteArray ControllerModel::Serve(const QByteArray& text)
{
    // Tested before the letters, so the version request works whatever letters are set.
    if (text == "v00") return Good(versionData_);
    if (text.isEmpty()) return Error(Code::Malformed);
    const bool isRead = text[0] == readLetter_;
    const bool isWrite = text[0] == writeLetter_;
    // A read is the letter and four digits, a write has four more for the value; a known letter
    // with another length is Malformed.
    if (isRead && text.size() == 5) return ServeRead(text);
    if (isWrite && text.size() == 9) return ServeWrite(text);
    if (isRead || isWrite || text[0] == 'v') return Error(Code::Malformed);
    return Error(Code::UnknownLetter);
}

QByteArray ControllerModel::ServeRead(const QByteArray& text) const
{
    const auto number = ParseHex(text.mid(1, 4));
    if (!number) return Error(Code::BadCharacter);
    const auto value = Record(*number);
    if (!value) return Error(Code::NoRecord);
    return Good(Hex(*value, 4));
}

QByteArray ControllerModel::ServeWrite(const QByteArray& text)
{
    const auto number = ParseHex(text.mid(1, 4));
    const auto value = ParseHex(text.mid(5, 4));
    if (!number || !value) return Error(Code::BadCharacter);
    // Tested before the ignore list, so a write to a missing record is an error even when its
    // number is on that list.
    if (!Record(*number)) return Error(Code::NoRecord);
    if (!ignoredWrites_.contains(RecordOf(*number))) SetRecord(*number, *value);
    return Good(QByteArray());
}

}  // namespace kembrix::sim
