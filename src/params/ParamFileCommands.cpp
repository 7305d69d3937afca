#include "params/ParamFileCommands.h"

#include "core/Core.h"
#include "core/Cp1252.h"
#include "core/Frontend.h"
#include "core/InputFile.h"
#include "core/ValueStates.h"
#include "params/ParamFile.h"

namespace kembrix {

namespace {
const QString LfCr = QStringLiteral("\n\r");
constexpr int NamedUnmatched = 10;

// One line for every record of the file that found no parameter, naming the first few.
QString UnmatchedWarning(const QStringList& keys)
{
    QStringList named;
    for (const QString& key : keys.mid(0, NamedUnmatched))
        named << QLatin1Char('"') + key + QLatin1Char('"');
    const QString counted = keys.size() == 1
                                ? QStringLiteral("1 Datensatz der Datei passt zu keinem Parameter und wurde")
                                : QStringLiteral("%1 Datensätze der Datei passen zu keinem Parameter und wurden")
                                      .arg(keys.size());
    QString text = QStringLiteral("Warnung: ") + counted + QStringLiteral(" nicht übernommen: ")
                   + named.join(QStringLiteral(", "));
    if (keys.size() > NamedUnmatched)
        text += QStringLiteral(" und %1 weitere").arg(keys.size() - NamedUnmatched);
    return text;
}
}  // namespace

bool TableMatchesFile(const Globals& g)
{
    if (g.ParamFileVersion.isEmpty() || g.ParamFileVersion != g.ComboVN.SelectedText())
        return false;
    return g.ParamFileArt < 0 || g.ParamFileArt == g.ComboArt.index;
}

ParamFileCommands::ParamFileCommands(Core& core) : core_(core) {}

bool ParamFileCommands::SaveParamFile(SavedValues which)
{
    Globals& g = core_.G();
    const QString version = g.ComboVN.SelectedText();
    QString error = VersionNameError(version);
    if (error.isEmpty())
        error = WriteParamFile(g.ParamFileName, EncodeParamFile(g, version, which));
    if (error.isEmpty()) {
        g.ParamFileVersion = version;
        g.ParamFileArt = g.ComboArt.index;
        // A file of the values read only does not hold every value of the table.
        if (which == SavedValues::Known)
            g.ParamsChanged = false;
        return true;
    }
    core_.UserInterface().MessageBox(
        Core::FileErrorText(QStringLiteral("Fehler beim schreiben von"), g.ParamFileName, error));
    return false;
}

bool ParamFileCommands::LoadParamFile()
{
    Globals& g = core_.G();
    const InputFile in = ReadInputFile(g.ParamFileName, ParamFileLimit);
    if (in.error.isEmpty())
        return LoadParamBytes(in.bytes);
    g.ParamFileVersion.clear();
    g.ParamFileArt = -1;
    core_.UserInterface().MessageBox(
        Core::FileErrorText(QStringLiteral("Fehler beim lesen von"), g.ParamFileName, in.error));
    return false;
}

bool ParamFileCommands::LoadParamBytes(const QByteArray& bytes)
{
    Globals& g = core_.G();
    Frontend& person = core_.UserInterface();
    const QString path = g.ParamFileName;
    // Until the file is read, the set it holds is not known: Speichern asks for a name.
    g.ParamFileVersion.clear();
    g.ParamFileArt = -1;
    auto readError = [&](const QString& description) {
        person.MessageBox(Core::FileErrorText(QStringLiteral("Fehler beim lesen von"), path, description));
        return false;
    };

    const ParamFileData data = DecodeParamFileData(bytes);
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
        if (answer == Core::ChoiceClosed)
            return false;  // closed without a choice: the table stays as it was
        if (answer != 1)
            core_.SelectVersion(index);
    }

    const bool artTaken = SelectFileInstallationType(data);
    g.ParamFileVersion = data.version;
    g.ParamFileArt = FileInstallationTypeNumber(g, data).value_or(-1);
    const qint32 shownArt = g.Param[0].Wert;
    const ValueState shownState = g.Param[0].State;
    const QStringList unmatched = ApplyParamRecords(g, data);
    if (!artTaken)
        SetNumber(g.Param[0], shownArt, shownState);
    // Values read up to an error, or converted into another version or installation type,
    // match no file on disk.
    g.ParamsChanged = !data.error.isEmpty() || !TableMatchesFile(g);
    if (!unmatched.isEmpty())
        person.Warning(UnmatchedWarning(unmatched));
    if (!data.error.isEmpty())
        return readError(data.error);
    core_.ReInit(2);
    return true;
}

// The installation type the file was made for becomes the selected one, so that the tree,
// the printout and what Senden writes to the controller all mean the same type. Only the
// selection changes: the values come from the file, the check boxes stay as they are.
// False when the file names a type this version does not have (entry 0 then keeps its value).
bool ParamFileCommands::SelectFileInstallationType(const ParamFileData& data)
{
    Globals& g = core_.G();
    const std::optional<qint32> art = FileInstallationTypeNumber(g, data);
    if (!art)
        return true;
    if (*art < 0 || *art >= g.ComboArt.items.size()) {
        core_.UserInterface().Warning(
            QStringLiteral("Warnung: Die Anlageart %1 der Datei gibt es in dieser Version nicht; gewählt bleibt %2.")
                .arg(*art)
                .arg(g.ComboArt.SelectedText()));
        return false;
    }
    if (*art != g.ComboArt.index) {
        g.ComboArt.index = *art;
        core_.UserInterface().ListsChanged();
    }
    return true;
}

}  // namespace kembrix
