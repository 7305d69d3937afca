#include "params/ParamFileCommands.h"

#include "core/Core.h"
#include "core/Cp1252.h"
#include "core/Frontend.h"
#include "params/ParamFile.h"
#include "params/ParamFileSubset.h"

#include <QFile>

namespace kembrix {

namespace {
const QString LfCr = QStringLiteral("\n\r");
}  // namespace

ParamFileCommands::ParamFileCommands(Core& core) : core_(core) {}

bool ParamFileCommands::SaveParamFile(const QVector<int>& leaveOut)
{
    Globals& g = core_.G();
    const QByteArray image = WithoutEntries(EncodeParamFile(g, g.ComboVN.SelectedText()), leaveOut);
    const QString error = WriteParamFile(g.ParamFileName, image);
    if (error.isEmpty())
        return true;
    core_.UserInterface().MessageBox(
        Core::FileErrorText(QStringLiteral("Fehler beim schreiben von"), g.ParamFileName, error));
    return false;
}

bool ParamFileCommands::LoadParamFile()
{
    Globals& g = core_.G();
    Frontend& person = core_.UserInterface();
    const QString path = g.ParamFileName;
    auto readError = [&](const QString& description) {
        person.MessageBox(Core::FileErrorText(QStringLiteral("Fehler beim lesen von"), path, description));
        return false;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readError(file.errorString());
    const ParamFileData data = ReadParamFileData(&file);
    file.close();
    if (data.headerKey.isEmpty())
        return readError(data.error);

    const QString selected = g.ComboVN.SelectedText();
    if (data.version != selected) {
        const int index = g.ComboVN.items.indexOf(data.version);
        if (index < 0) {
            person.MessageBox(QStringLiteral("Unbekannte ReglerVersion: ") + FromCp1252(data.headerKey));
            return false;
        }
        const int answer = core_.AskChoice(
            QStringLiteral("Die Version in der Datei stimmt nicht mit derjenigen auf dem PC überein.")
                + LfCr + LfCr + QStringLiteral("Bitte wählen Sie:"),
            QStringLiteral("PC (Daten werden konvertiert): ") + selected,
            QStringLiteral("Datei: ") + data.version);
        if (answer != 1)
            core_.SelectVersion(index);
    }

    ApplyParamRecords(g, data);
    if (!data.error.isEmpty())
        return readError(data.error);
    core_.ReInit(2);
    return true;
}

}  // namespace kembrix
