#pragma once
// The values of the parameter table as one undo step keeps them: every entry's value with its
// state, whether they are unsaved, and the file and installation type they belong to. The
// definitions (names, limits, addresses) are not part of it: a step belongs to one reading of
// them (ParamTable::DefinitionsRead).

#include "core/Globals.h"

#include <QVector>

namespace kembrix {

struct TableValues {
    struct Entry {
        qint32 wert = 0;
        QString wertStr;
        ValueState state = ValueState::Default;
        bool operator==(const Entry& o) const { return wert == o.wert && wertStr == o.wertStr && state == o.state; }
    };
    QVector<Entry> entries;  // 0..ParamCount-1
    int installationTypeIndex = -1;
    bool changed = false;
    QString fileName;
    QString fileVersion;
    int fileInstallationType = -1;

    [[nodiscard]] bool SameValues(const TableValues& o) const
    {
        return entries == o.entries && installationTypeIndex == o.installationTypeIndex;
    }
    bool operator==(const TableValues& o) const
    {
        return SameValues(o) && changed == o.changed && fileName == o.fileName && fileVersion == o.fileVersion
               && fileInstallationType == o.fileInstallationType;
    }
};

TableValues CaptureValues(const Globals& g);
// Puts the values back into the table; they must have been taken from the same definitions.
void RestoreValues(Globals& g, const TableValues& values);

}  // namespace kembrix
