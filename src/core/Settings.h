#pragma once
// The persisted settings: group "Settings" of the store that the caller opens (the program:
// organisation and application "KEMBRIX"; tests: a file of their own).

#include <QSize>
#include <QString>

class QSettings;

namespace kembrix {

// The settings, each stored under the key of the same name.
struct Settings {
    int Adresse = 1;
    int Schnittstelle = 1;
    QString Userpath;
    QString Inipath;
    QString Inifile = QStringLiteral("VF.INI");
};

// Window position and size in twips.
struct WindowGeometry {
    int left = 1000;
    int top = 1000;
    int width = 6500;
    int height = 6500;
    bool stored = true;  // false: the store had none (a first start), the size is only a default
};

// The folder of the program file, with one trailing separator.
[[nodiscard]] QString ProgramDirectory();

// Reads "Adresse", "Schnittstelle", "Userpath", "Inipath", "Inifile" into the settings and the
// geometry keys into geometry (when given). A value that is not a valid number gives its default.
void LoadSettings(QSettings& store, Settings& g, WindowGeometry* geometry);

// Writes the five settings, and the geometry when given (only when the window is in its
// normal state does the caller pass one).
void SaveSettings(QSettings& store, const Settings& g, const WindowGeometry* geometry);

// The report window's size in twips, keys "ReportWidth" and "ReportHeight"; empty when not
// stored or not a number.
QSize LoadReportSize(QSettings& store);
void SaveReportSize(QSettings& store, const QSize& twips);

}  // namespace kembrix
