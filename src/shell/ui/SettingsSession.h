#pragma once
// The settings of one program run: read at start-up, written back at close. A version table
// given on the command line holds for this run only: the store keeps what it had, unless the
// person chose another table in the options meanwhile.

#include "core/Settings.h"

class QSettings;

namespace kembrix {

class DialogReport;

class SettingsSession {
public:
    SettingsSession(QSettings& store, Settings& g) : store_(store), g_(g) {}

    // Reads the store into the settings; iniOverride (a file, or a folder keeping the stored
    // file name) replaces Inipath / Inifile when not empty. Returns the window geometry.
    WindowGeometry Load(const QString& iniOverride);
    // Writes the five settings, and the geometry when given.
    void Save(const WindowGeometry* geometry);
    // The report window's size: given the one stored, and stored as the person left it.
    void RestoreReport(DialogReport& report);
    void SaveReport(const DialogReport& report);

private:
    QSettings& store_;
    Settings& g_;
    bool overridden_ = false;
    QString storedPath_, storedFile_, overridePath_, overrideFile_;
};

}  // namespace kembrix
