#include "link/ControllerRequests.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {
constexpr int RecordAttempts = 3;
constexpr int ControllerKind = 16;
const QString VersionRequest = QStringLiteral("v00");
}  // namespace

QString FormatVersion(const QString& data)
{
    QString head = data.left(4);
    if (!head.endsWith(QLatin1Char('-')))
        head += QLatin1Char('-');
    // "ABC-04D2" holds 0x04D2 = 1234 and becomes "ABC-123.4"; a 7 is padded to "0007" and becomes
    // "000.7".
    const auto number = static_cast<qint64>(HexToDbl(data.mid(4, 4)));
    const QString digits = QString::number(number).rightJustified(4, QLatin1Char('0'));
    return head + digits.left(3) + QLatin1Char('.') + digits.right(1);
}

QString RecordNumber(const QString& address) { return address.right(4); }

QString Link::CommandLetter(int position) const
{
    // With an index outside the table the letter is empty, and the request text then starts with
    // the record number.
    if (g_.VersionIdx < 0 || g_.VersionIdx >= g_.VersionTab.size())
        return QString();
    return g_.VersionTab.at(g_.VersionIdx).Kennung.mid(position, 1);
}

QString Link::GetVersion(int slot)
{
    const QString r = Request(slot, VersionRequest);
    return IsError(r) ? r : FormatVersion(r);
}

QString Link::ReadReglerVersion(int slot)
{
    // The fall-backs are further requests: a cancel meanwhile sends none of them.
    QString r = GetVersion(slot);
    if (IsError(r) && !g_.Abbruch) {
        // A port that cannot be set up fails the version request below, which reports it.
        (void)LinkSetup(slot, ControllerKind, g_.Adresse, g_.Schnittstelle, QStringLiteral("19200,o,7,1"));
        r = GetVersion(slot);
    }
    if (IsError(r) && !g_.Abbruch) {
        (void)LinkSetup(slot, ControllerKind, g_.Adresse, g_.Schnittstelle, QStringLiteral("9600,o,7,1"));
        r = GetVersion(slot);
    }
    return r;
}

bool Link::ReadSigned(int slot, qint16& value, const QString& address)
{
    const QString r = RequestRetry(slot, CommandLetter(1) + RecordNumber(address), RecordAttempts);
    if (IsError(r)) {
        log_.Add(r);
        return false;
    }
    if (r.size() != 4)
        return false;  // the caller names the parameter
    // Characters that are no hex digit count as 0 but can still mark the text negative, so
    // four of them may read below -32768; the record is the low 16 bits of the reading.
    value = static_cast<qint16>(static_cast<quint16>(static_cast<qint32>(HexToDblSigned(r)) & 0xFFFF));
    return true;
}

bool Link::ReadUnsigned(int slot, qint32& value, const QString& address)
{
    const QString r = RequestRetry(slot, CommandLetter(1) + RecordNumber(address), RecordAttempts);
    if (IsError(r)) {
        log_.Add(r);
        return false;
    }
    if (r.size() != 4)
        return false;
    // Read without a sign: "FFFE" is 65534 here but -2 in ReadSigned.
    value = static_cast<qint32>(HexToDbl(r));
    return true;
}

bool Link::WriteValue(int slot, qint32 value, const QString& address)
{
    const QString request = CommandLetter(0) + RecordNumber(address) + ToHex(value, 4);
    const QString r = RequestRetry(slot, request, RecordAttempts);
    // An answer that passes the link's checks counts as success; its data is not looked at.
    if (IsError(r)) {
        log_.Add(r);
        return false;
    }
    return true;
}

qint16 Link::ReadAnlagenNummer()
{
    const ParamRec& p = g_.Param[0];
    if (p.Adr.isEmpty())
        return 0;
    qint16 v = 0;
    if (ReadSigned(1, v, p.Adr))
        return v;
    log_.Add(QStringLiteral("Fehler bei: ") + p.Ident);
    return -1;
}

bool Link::WriteAnlagenNummer()
{
    const ParamRec& p = g_.Param[0];
    // Without an address there is nothing to write; this counts as success, so AnlagenVergleichen
    // records no failure.
    if (p.Adr.isEmpty())
        return true;
    if (WriteValue(1, p.Wert, p.Adr))
        return true;
    log_.Add(QStringLiteral("Fehler bei: ") + p.Ident);
    return false;
}

}  // namespace kembrix
