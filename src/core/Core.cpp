/*
 * Loads the configuration step by step into the shared Globals. ReInit and the two selection
 * handlers call each other: level 5 reads the version table and selects version 0, SelectVersion
 * enters level 4, FillArtCombo selects type 0, and SelectInstallationType enters level 3, which
 * reads the definitions and address map and builds the tree. The handlers store the new index
 * before they call ReInit, because the lower levels read it back from Globals. Read errors go to
 * the user as message boxes.
 */
#include "core/Core.h"

#include "core/DefinitionReaders.h"
#include "core/Frontend.h"
#include "core/InputFile.h"
#include "core/ValueStates.h"

#include <QBuffer>
#include <QDir>

namespace kembrix {

namespace {
const QString CrLf = QStringLiteral("\r\n");

bool EndsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// Reads the whole file and hands it to the reader as a device; the description of an error.
template <typename Reader>
QString ReadDefinitionFile(const QString& path, Reader read)
{
    InputFile in = ReadInputFile(path, DefinitionFileLimit);
    // On a read error the reader never runs, so the tables it would fill stay as the caller left
    // them.
    if (!in.error.isEmpty())
        return in.error;
    // The buffer works on in.bytes without owning it, so in must live until the reader is done.
    QBuffer buffer(&in.bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer);
}
}  // namespace

Core::Core(Globals& g, Frontend& frontend) : g_(g), frontend_(frontend) {}

QString Core::FileErrorText(const QString& heading, const QString& path, const QString& description)
{
    return heading + CrLf + path + CrLf + description + CrLf;
}

void Core::ReportReadError(const QString& path, const QString& description, bool withHint)
{
    QString text = FileErrorText(QStringLiteral("Fehler beim Lesen von"), path, description);
    if (withHint)
        text += QStringLiteral("Ueberprüfen Sie die Einstellungen in Optionen -> Dateien") + CrLf;
    frontend_.MessageBox(text);
}

void Core::ReInit(int level)
{
    ToBusy();
    if (level >= 5) {
        // The reader selects the first version, whose handler runs the lower levels.
        g_.ComboVN.Clear();
        g_.ComboArt.Clear();
        frontend_.ListsChanged();
        ReadVersionTable();
        FromBusy();
        return;
    }
    // Selecting the first installation type already ran level 3 (and level 2 with it); running
    // it again would read the same files twice and show the same read error twice.
    const bool levelThreeDone = level >= 4 && FillArtCombo();
    // At level 4 this block runs only if FillArtCombo selected nothing, for example because no
    // version is selected.
    if (level >= 3 && !levelThreeDone) {
        // The order matters: the address map is matched by the Idents and lengths of the
        // definitions, defaults need ParamCount, and SetAnlageWert looks at the address of entry
        // 0, which may come from the map.
        ReadParamDefs();
        ReadAddressMap();
        SetAllDefaults();
        SetAnlageWert();
        g_.NodeExpanded.fill(false);
        g_.NodeChecked.fill(true);
        g_.LastOutcome.fill(ExchangeOutcome::None);
        // Only defaults now: nothing to lose, unless they replaced the current file's values.
        g_.ParamsChanged = !g_.ParamFileName.isEmpty();
    }
    // Level 3 built the tree too, from the same tables: a second build would change nothing.
    if (level >= 2 && !levelThreeDone)
        BuildTree();
    FromBusy();
}

void Core::SelectVersion(int index)
{
    if (index < 0 || index >= g_.ComboVN.items.size() || index == g_.ComboVN.index)
        return;
    g_.ComboVN.index = index;
    frontend_.ListsChanged();
    // VersionTab is filled from entry 1, so list index 0 belongs to VersionTab[1].
    g_.VersionIdx = index + 1;
    ReInit(4);
}

void Core::SelectInstallationType(int index)
{
    if (index < 0 || index >= g_.ComboArt.items.size() || index == g_.ComboArt.index)
        return;
    g_.ComboArt.index = index;
    frontend_.ListsChanged();
    ReInit(3);
}

// Entry 0 is left out: it stands for the installation type and gets its value from SetAnlageWert.
void Core::SetAllDefaults()
{
    for (int i = 1; i < g_.ParamCount; ++i)
        SetDefault(g_.Param[i]);
}

void Core::SetAnlageWert()
{
    if (!g_.Param[0].Adr.isEmpty())
        SetNumber(g_.Param[0], g_.ComboArt.index, ValueState::Default);
}

void Core::ReadVersionTable()
{
    g_.VersionCount = 1;
    // File names are appended directly to Inipath, here and in the later reads, so it has to end
    // with a separator.
    if (!EndsWithSeparator(g_.Inipath))
        g_.Inipath += QDir::separator();
    const QString path = g_.Inipath + g_.Inifile;

    const QString error = ReadDefinitionFile(path, [&](QIODevice* d) { return ReadVersionRecords(d, g_); });
    // Comes before the error check, so versions read before an error still appear in the list,
    // though none is selected.
    frontend_.ListsChanged();
    if (!error.isEmpty()) {
        ReportReadError(path, error, true);
        return;
    }
    if (g_.ComboVN.items.isEmpty()) {
        ReportReadError(path, QStringLiteral("Die Versionstabelle enthält keine Version."), true);
        return;
    }
    SelectVersion(0);
}

// Entry 0 of VersionTab is never filled, so index 0 means that no version is selected.
const VersionRec* Core::SelectedVersion() const
{
    if (g_.VersionIdx <= 0 || g_.VersionIdx >= g_.VersionTab.size())
        return nullptr;
    return &g_.VersionTab[g_.VersionIdx];
}

bool Core::FillArtCombo()
{
    const VersionRec* version = SelectedVersion();
    if (!version)
        return false;
    g_.ComboArt.Clear();
    const QString& arten = version->Anlagearten;
    int start = 0;
    for (int pos = 0; pos < arten.size(); ++pos) {
        // A name counts only once a blank follows it, which is why ReadVersionRecords appends one:
        // "A B " gives "A" and "B". A field without names is a lone blank and gives one empty
        // entry.
        if (arten[pos] == QLatin1Char(' ')) {
            g_.ComboArt.items << arten.mid(start, pos - start);
            start = pos + 1;
        }
    }
    frontend_.ListsChanged();
    if (g_.ComboArt.items.isEmpty())
        return false;
    SelectInstallationType(0);
    return true;
}

void Core::ReadParamDefs()
{
    ++g_.DefinitionsRead;
    // The table is emptied before the version is looked up, so without a selected version no old
    // parameters remain.
    g_.ParamCount = 1;
    g_.Param[0].Ident.clear();
    g_.Param[0].Adr.clear();
    const VersionRec* version = SelectedVersion();
    if (!version)
        return;
    const QString path = g_.Inipath + version->ParamDatei;
    const bool hasMap = version->AdrDatei != QLatin1String("-");
    const QString error = ReadDefinitionFile(path, [&](QIODevice* d) { return ReadParamRecords(d, g_, hasMap); });
    if (!error.isEmpty())
        ReportReadError(path, error, false);
}

// Entries that the map does not name keep the empty address they got from ParseParamLine.
void Core::ReadAddressMap()
{
    const VersionRec* version = SelectedVersion();
    if (!version || version->AdrDatei == QLatin1String("-"))
        return;
    const QString path = g_.Inipath + version->AdrDatei;
    const QString error = ReadDefinitionFile(path, [&](QIODevice* d) { return ReadAddressRecords(d, g_); });
    if (!error.isEmpty())
        ReportReadError(path, error, false);
}

void Core::BuildTree()
{
    frontend_.RebuildTree();
    g_.TreeBusy = false;
}

void Core::ToBusy()
{
    frontend_.SetBusy(true);
    g_.Abbruch = false;
}

void Core::FromBusy()
{
    frontend_.SetBusy(false);
    g_.Abbruch = false;
}

int Core::AskChoice(const QString& label, const QString& button1, const QString& button2)
{
    // Set before the dialog is shown, so that an answer given during ShowChoice is not
    // overwritten. The loop ends only when an event handler changes it.
    g_.Antwort = -1;
    frontend_.ShowChoice(label, button1, button2);
    while (g_.Antwort == -1)
        frontend_.WaitForEvents();
    frontend_.RaiseMain();
    return g_.Antwort;
}

}  // namespace kembrix
