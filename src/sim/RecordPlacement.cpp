/*
 * Translates a parameter's address, type and value into writes to the model's records. PlaceParam
 * and PlaceInstallationType both parse the address first and do nothing without a valid one;
 * Record then gives the 16-bit record number for each write.
 */
#include "sim/RecordPlacement.h"

#include "core/Cp1252.h"
#include "core/ParamType.h"
#include "sim/ControllerModel.h"

#include <cctype>

namespace kembrix::sim {

namespace {

// The program sends the last four hex digits of a record's address: offsets wrap there.
quint16 Record(quint32 base, int offset)
{
    // E.g. base 0xFFFE with offset 2 gives 0x10000, which wraps to record 0000.
    return static_cast<quint16>((base + static_cast<quint32>(offset)) & 0xFFFF);
}

void PlaceText(ControllerModel& model, quint32 base, const QString& value, int len)
{
    // Padded with blanks to len; a longer text is cut, as only its first characters go out.
    const QString text = value.leftJustified(len, QLatin1Char(' '), true);
    // The text has exactly len characters here, so both indexes stay inside it. "AB" is stored as
    // 0x4142.
    for (int k = 0; k < len / 2; ++k) {
        const int hi = Cp1252Code(text[2 * k]);
        const int lo = Cp1252Code(text[2 * k + 1]);
        model.SetRecord(Record(base, 2 * k), static_cast<quint16>(hi << 8 | lo));
    }
}

}  // namespace

std::optional<quint32> AddressNumber(const QString& adr)
{
    // Eight hex digits are the most a quint32 holds, so toUInt cannot overflow.
    if (adr.isEmpty() || adr.size() > 8) return std::nullopt;
    for (QChar c : adr) {
        if (c.unicode() > 127 || !std::isxdigit(c.unicode())) return std::nullopt;
    }
    return adr.toUInt(nullptr, 16);
}

void PlaceParam(ControllerModel& model, const ParamRec& param)
{
    const auto base = AddressNumber(param.Adr);
    if (!base) return;
    // Only the first three letters choose the layout; TextLength gets the whole type.
    const QString kind = param.Typ.left(3);
    const quint32 v = static_cast<quint32>(param.Wert);
    if (kind == QLatin1String("lon")) {
        // E.g. 0x12345678 puts 0x1234 at Adr and 0x5678 at Adr + 2.
        model.SetRecord(Record(*base, 0), static_cast<quint16>(v >> 16));
        model.SetRecord(Record(*base, 2), static_cast<quint16>(v & 0xFFFF));
    } else if (kind == QLatin1String("int")) {
        model.SetRecord(Record(*base, 0), static_cast<quint16>(v & 0xFFFF));
    } else if (kind == QLatin1String("cha")) {
        model.SetByte(Record(*base, 0), static_cast<int>(v & 0xFF));
    } else if (kind == QLatin1String("str")) {
        PlaceText(model, *base, param.WertStr, TextLength(param.Typ));
    }
}

void PlaceInstallationType(ControllerModel& model, const QString& adr, int art)
{
    const auto base = AddressNumber(adr);
    // The mask keeps a negative number's low 16 bits: -1 is stored as 0xFFFF.
    if (base) model.SetRecord(Record(*base, 0), static_cast<quint16>(art & 0xFFFF));
}

}  // namespace kembrix::sim
