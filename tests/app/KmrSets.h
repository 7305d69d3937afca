#pragma once
// Parameter sets of the demo's KMR-003.0 for the end-to-end tests: entry 0 and 13 parameters.
// Requests of a receive: 1 "v00", 2 the installation type, then one per parameter but
// Anlagenname (11: ten records, requests 13..22) and KM_Stunden (12: two, 23..24).

#include "core/Core.h"
#include "core/Globals.h"
#include "core/ValueStates.h"
#include "params/ParamFile.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"

#include <QFileInfo>
#include <QVector>
#include <memory>

namespace kembrix::test::KmrSets {

const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
constexpr int KmrParams = 13;

// The demo's definitions, KMR-003.0 selected.
struct KmrTable : LoadedConfig {
    KmrTable()
    {
        LoadIni(DemoIni);
        core.SelectVersion(int(g->ComboVN.items.indexOf("KMR-003.0")));
    }
};

// Every number at its Max, the text "Anlage Max": nothing a default could be mistaken for.
inline QByteArray MaxSet()
{
    KmrTable t;
    for (int i = 1; i < t.g->ParamCount; ++i) {
        ParamRec& p = t.g->Param[i];
        if (p.Typ.startsWith("str"))
            SetText(p, QStringLiteral("Anlage Max"), ValueState::Edited);
        else
            SetNumber(p, p.Max, ValueState::Edited);
    }
    return EncodeParamFile(*t.g, QStringLiteral("KMR-003.0"));
}

// Entry 0 and three parameters at their Min: HK1_RaumSollTag (1, record 0020), HK1_Niveau
// (4, 0026) and KM_Ein (9, 0030); the file holds no other.
inline QByteArray PartialSet()
{
    KmrTable t;
    const QVector<int> given = {1, 4, 9};
    for (int i = 1; i < t.g->ParamCount; ++i) {
        if (given.contains(i))
            SetNumber(t.g->Param[i], t.g->Param[i].Min, ValueState::Edited);
        else
            MarkUnknown(t.g->Param[i]);
    }
    return EncodeParamFile(*t.g, QStringLiteral("KMR-003.0"));
}

}  // namespace kembrix::test::KmrSets
