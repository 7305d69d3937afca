#pragma once
// The parameter file (*.lpf): fixed 62-byte records (an older 52-byte layout is read too).
// Record 1 is the header (value = ParamCount, key = version name); records 2.. hold the
// entries 0..ParamCount-1. Integers little-endian, texts Windows-1252 padded with blanks.

#include "core/ParamTable.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

#include <optional>

class QIODevice;

namespace kembrix {

constexpr int ParamFileRecordSize = 62;
constexpr int ParamFileRecordOldSize = 52;
// The header and one record per table entry: no file the system writes is longer.
constexpr qint64 ParamFileLimit = qint64(MaxParams + 2) * ParamFileRecordSize;
// The header's key field is 30 bytes and its last byte tells the layouts apart: a longer
// version name would make the file unreadable.
constexpr int MaxVersionNameBytes = 29;

struct ParamFileRecord {
    qint32 value = 0;
    QByteArray text;  // 20 bytes as stored
    QByteArray key;   // 30 bytes (an old record's 20-byte key padded with blanks)
    QByteArray type;  // 8 bytes
};

struct ParamFileData {
    bool oldLayout = false;
    QByteArray headerKey;  // the 30-byte key field of record 1, as read
    QString version;       // headerKey decoded, trailing blanks removed
    QVector<ParamFileRecord> records;  // records 2.. that were read completely
    QString error;         // description of a read error (e.g. a truncated record), else empty
};

// Which entries besides entry 0 (the installation type, always written) a file holds: every
// one whose value is known, or only those read from the controller (a received set).
enum class SavedValues { Known, ReadOnly };

// The file image of the table.
[[nodiscard]] QByteArray EncodeParamFile(const ParamTable& g, const QString& versionName, SavedValues which = SavedValues::Known);

// Why a table of this version cannot be saved (a name too long for the header), or empty.
[[nodiscard]] QString VersionNameError(const QString& versionName);

// Writes atomically: on any failure the file that was there stays intact. Returns the
// description of the error, empty on success.
[[nodiscard]] QString WriteParamFile(const QString& path, const QByteArray& image);

// Reads layout, header and records. Never fails hard: error says what went wrong.
ParamFileData ReadParamFileData(QIODevice* device);
ParamFileData DecodeParamFileData(const QByteArray& bytes);

// First entry 0..ParamCount-1 whose Ident equals the key (trailing blanks removed); for an old
// layout also an Ident over 20 characters whose first 20 equal it. -1 when none.
int FindParamByKey(const ParamTable& g, const QString& key, bool oldLayout);

// Applies the records to checked entries: Wert, Typ (8 characters), WertStr (20 characters as
// stored), state Loaded; a checked parameter without a record becomes Unknown. NodeChecked is
// never changed. Returns the keys (trailing blanks removed) of the
// records that match no entry, in file order; empty keys carry no parameter and are left out.
[[nodiscard]] QStringList ApplyParamRecords(ParamTable& g, const ParamFileData& data);

// The installation-type number that reading gives entry 0, when entry 0 is a defined entry
// whose check box is set and the file has a record for it.
[[nodiscard]] std::optional<qint32> FileInstallationTypeNumber(const ParamTable& g, const ParamFileData& data);

}  // namespace kembrix
