/*
 * Keeps a table given for one run apart from the one in the store. Load reads the store first,
 * remembers its path and file, then puts the override into the shared settings. Save compares the
 * settings with that override to decide which pair is written, so Load has to come first.
 */
#include "shell/ui/SettingsSession.h"

#include "dialogs/ui/DialogReport.h"

#include <QDir>
#include <QFileInfo>

namespace kembrix {

WindowGeometry SettingsSession::Load(const QString& iniOverride)
{
    WindowGeometry geometry;
    LoadSettings(store_, g_, &geometry);
    if (iniOverride.isEmpty())
        return geometry;
    overridden_ = true;
    storedPath_ = g_.Inipath;
    storedFile_ = g_.Inifile;
    const QFileInfo info(iniOverride);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // A path that is no existing folder counts as a file: C:/tab/V2.ini gives Inipath "C:\tab\"
    // and Inifile "V2.ini" on Windows.
    g_.Inipath = QDir::toNativeSeparators(folder) + QDir::separator();
    if (!info.isDir())
        g_.Inifile = info.fileName();
    overridePath_ = g_.Inipath;
    overrideFile_ = g_.Inifile;
    return geometry;
}

void SettingsSession::Save(const WindowGeometry* geometry)
{
    if (!overridden_ || g_.Inipath != overridePath_ || g_.Inifile != overrideFile_) {
        SaveSettings(store_, g_, geometry);
        return;
    }
    // The table of this run only: the store keeps the one it had.
    const QString runPath = g_.Inipath;
    const QString runFile = g_.Inifile;
    // SaveSettings writes what g_ holds, so the stored pair is swapped in for the call and the
    // run's pair put back after it.
    g_.Inipath = storedPath_;
    g_.Inifile = storedFile_;
    SaveSettings(store_, g_, geometry);
    g_.Inipath = runPath;
    g_.Inifile = runFile;
}

void SettingsSession::RestoreReport(DialogReport& report) { report.RestoreSize(LoadReportSize(store_)); }

void SettingsSession::SaveReport(const DialogReport& report) { SaveReportSize(store_, report.SizeInTwips()); }

}  // namespace kembrix
