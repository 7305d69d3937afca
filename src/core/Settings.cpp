/*
 * Keeps the program's settings, window geometry and report size in a QSettings store, with numbers
 * written as text. Loading replaces missing entries by fallbacks, and the folder fallbacks depend
 * on where the program lies. Each load or save opens the group and closes it again, because an
 * open group would prefix every later key used on the same store.
 */
#include "core/Settings.h"

#include "core/InstalledDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace kembrix {

namespace {
const QString Group = QStringLiteral("Settings");

int ReadInt(QSettings& store, const QString& key, int fallback)
{
    bool ok = false;
    // A missing key reads as empty text, which fails the conversion just as "abc" does, so both
    // give the fallback; " 12 " gives 12.
    const int value = store.value(key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString ReadText(QSettings& store, const QString& key, const QString& fallback)
{
    // Tests for the key, not for content: a stored empty text is returned as it is.
    return store.contains(key) ? store.value(key).toString() : fallback;
}
}  // namespace

QString ProgramDirectory()
{
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A root folder already ends with a separator, so one is added only where it is absent.
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

void LoadSettings(QSettings& store, Settings& g, WindowGeometry* geometry)
{
    store.beginGroup(Group);
    if (geometry) {
        const WindowGeometry defaults;
        geometry->left = ReadInt(store, QStringLiteral("MainLeft"), defaults.left);
        geometry->top = ReadInt(store, QStringLiteral("MainTop"), defaults.top);
        geometry->width = ReadInt(store, QStringLiteral("MainWidth"), defaults.width);
        geometry->height = ReadInt(store, QStringLiteral("MainHeight"), defaults.height);
        // Tells a saved geometry from the defaults, which the four numbers alone cannot do.
        geometry->stored = store.contains(QStringLiteral("MainWidth"));
    }
    g.Adresse = ReadInt(store, QStringLiteral("Adresse"), 1);
    g.Schnittstelle = ReadInt(store, QStringLiteral("Schnittstelle"), 1);
    // Looks for the default table name, as the stored Inifile has not been read yet.
    const DefaultFolders folders = DefaultFoldersFor(ProgramDirectory(), QStringLiteral("VF.INI"));
    g.Userpath = ReadText(store, QStringLiteral("Userpath"), folders.userpath);
    g.Inipath = ReadText(store, QStringLiteral("Inipath"), folders.inipath);
    g.Inifile = ReadText(store, QStringLiteral("Inifile"), QStringLiteral("VF.INI"));
    store.endGroup();
}

void SaveSettings(QSettings& store, const Settings& g, const WindowGeometry* geometry)
{
    store.beginGroup(Group);
    // Without a geometry, the window values stored earlier stay untouched.
    if (geometry) {
        store.setValue(QStringLiteral("MainLeft"), QString::number(geometry->left));
        store.setValue(QStringLiteral("MainTop"), QString::number(geometry->top));
        store.setValue(QStringLiteral("MainWidth"), QString::number(geometry->width));
        store.setValue(QStringLiteral("MainHeight"), QString::number(geometry->height));
    }
    store.setValue(QStringLiteral("Adresse"), QString::number(g.Adresse));
    store.setValue(QStringLiteral("Schnittstelle"), QString::number(g.Schnittstelle));
    store.setValue(QStringLiteral("Userpath"), g.Userpath);
    store.setValue(QStringLiteral("Inipath"), g.Inipath);
    store.setValue(QStringLiteral("Inifile"), g.Inifile);
    store.endGroup();
    // Writes pending changes out now instead of leaving them to a later moment.
    store.sync();
}

QSize LoadReportSize(QSettings& store)
{
    store.beginGroup(Group);
    const QSize size(ReadInt(store, QStringLiteral("ReportWidth"), 0), ReadInt(store, QStringLiteral("ReportHeight"), 0));
    store.endGroup();
    // Both sides must be positive: a stored width of 800 with no height reads as 800 by 0 and
    // gives an invalid QSize, never half a size.
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

void SaveReportSize(QSettings& store, const QSize& twips)
{
    store.beginGroup(Group);
    store.setValue(QStringLiteral("ReportWidth"), QString::number(twips.width()));
    store.setValue(QStringLiteral("ReportHeight"), QString::number(twips.height()));
    store.endGroup();
    store.sync();
}

}  // namespace kembrix
