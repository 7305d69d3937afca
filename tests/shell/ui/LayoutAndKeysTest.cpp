// Layout and keys of the windows: the first start shows every column, a stored geometry never
// reaches past the screen, every menu item and dialog button has its own access key, fields
// only to read are out of the tab chain, every control has a name for a screen reader, and a
// file name typed without suffix gets the one of its kind.

#include "core/ui/ScreenFit.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DialogResultTable.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "exchange/ui/DialogDifferences.h"
#include "params/ui/DialogEdit.h"
#include "shell/ui/MainFixture.h"
#include "shell/ui/SaveQuestion.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// The access key of a caption ("S&chließen" -> "C"), empty when it has none.
QString AccessKey(const QString& caption)
{
    for (qsizetype at = caption.indexOf('&'); at >= 0 && at + 1 < caption.size(); at = caption.indexOf('&', at + 2)) {
        if (caption[at + 1] != '&')
            return caption.mid(at + 1, 1).toUpper();
    }
    return QString();
}

// Every caption has a key, and no two share one; the findings as text, empty when sound.
QString KeyProblems(const QString& where, const QStringList& captions)
{
    QString problems;
    QStringList seen;
    for (const QString& caption : captions) {
        const QString key = AccessKey(caption);
        if (key.isEmpty())
            problems += where + ": no key in \"" + caption + "\"\n";
        else if (seen.contains(key))
            problems += where + ": key " + key + " twice (\"" + caption + "\")\n";
        seen << key;
    }
    return problems;
}

QStringList ButtonCaptions(const QWidget& w)
{
    QStringList captions;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->text().isEmpty() && b->isVisibleTo(&w))
            captions << b->text();
    }
    return captions;
}

class LayoutAndKeysTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    MainFixture f;
};

TEST_F(LayoutAndKeysTest, firstStart_isWideEnoughForEveryColumn_asFarAsTheScreenAllows)
{
    const QRect area = AvailableArea(&f.main);
    const int frame = f.main.frameGeometry().width() - f.main.width();
    EXPECT_EQ(f.main.width(), qMin(f.main.WidthForEveryColumn(), area.width() - frame));
    EXPECT_GT(f.main.width(), 433);  // the size it started with before

    // That width shows the lines whole; the old one scrolls sideways. (The test screen is
    // narrower than the lines: the window is widened beyond it here by hand.)
    QScrollBar* across = f.Tree().horizontalScrollBar();
    f.main.resize(f.main.WidthForEveryColumn(), f.main.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(across->maximum(), 0);
    f.main.resize(433, f.main.height());
    QCoreApplication::processEvents();
    EXPECT_GT(across->maximum(), 0);
}

TEST_F(LayoutAndKeysTest, storedGeometry_neverReachesPastTheScreensEdge)
{
    const QRect area = AvailableArea(&f.main);
    struct Case {
        const char* what;
        WindowGeometry stored;
    };
    const Case cases[] = {
        {"larger than the screen", {0, 0, 15 * (area.width() + 300), 15 * (area.height() + 200)}},
        {"beyond the right and bottom edge", {15 * (area.right() - 50), 15 * (area.bottom() - 40), 6500, 6500}},
        {"above and left of the screen", {-15 * 2000, -15 * 2000, 6500, 6500}},
    };
    for (const Case& c : cases) {
        f.main.ApplyGeometry(c.stored);
        EXPECT_TRUE(area.contains(f.main.frameGeometry())) << c.what;
        // What goes back to the store is what the window now has (position of its frame, size
        // inside it, as the store keeps them).
        const WindowGeometry back = f.main.CurrentGeometry();
        EXPECT_EQ(QRect(back.left / 15, back.top / 15, back.width / 15, back.height / 15),
                  QRect(f.main.pos(), f.main.size()))
            << c.what;
    }
}

TEST_F(LayoutAndKeysTest, everyMenuItem_hasAnAccessKeyOfItsOwn)
{
    QStringList menus;
    QString problems;
    for (QAction* menu : f.main.menuBar()->actions()) {
        menus << menu->text();
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator())
                items << item->text();
        }
        problems += KeyProblems(menu->text(), items);
    }
    problems += KeyProblems("menu bar", menus);
    EXPECT_EQ(problems, QString());
}

TEST_F(LayoutAndKeysTest, dialogButtons_haveAccessKeysOfTheirOwn)
{
    const QVector<DifferenceText> rows = {{1, "Vorlauf Soll", "45.0", "55.5", "°C"}};
    DialogDifferences differences(rows, &f.main);
    DialogResultTable table("Dateien vergleichen", "-", {"Name"}, {{"Vorlauf Soll"}}, &f.main);
    EXPECT_EQ(KeyProblems("Unterschiede senden", ButtonCaptions(differences)), QString());
    EXPECT_EQ(KeyProblems("Ergebnis", ButtonCaptions(table)), QString());

    // The question before values are dropped: Ja, Nein, Abbrechen.
    QString problems = "not asked";
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        problems = KeyProblems("Änderungen speichern?", ButtonCaptions(*box));
        box->findChild<QAbstractButton*>("Abbrechen")->click();
    });
    EXPECT_EQ(AskSaveChanges(&f.main), SaveAnswer::Keep);
    EXPECT_EQ(problems, QString());
}

TEST_F(LayoutAndKeysTest, readOnlyFields_areOutOfTheTabChain_theValueIsIn)
{
    DialogEdit& edit = f.main.Edit();
    edit.Fill(1, f.NodeIndex("sK 1"));
    int readOnly = 0;
    for (const QLineEdit* field : edit.findChildren<QLineEdit*>()) {
        const bool tabStop = field->focusPolicy() & Qt::TabFocus;
        EXPECT_EQ(tabStop, !field->isReadOnly()) << field->objectName().toStdString();
        readOnly += field->isReadOnly();
    }
    EXPECT_GE(readOnly, 3);  // Min, Max, Standard
    EXPECT_TRUE(edit.findChild<QLineEdit*>("TextWert")->focusPolicy() & Qt::TabFocus);
}

// What a screen reader says for each control the person can reach with Tab.
TEST_F(LayoutAndKeysTest, everyControlOfTheMainWindow_hasAnAccessibleName)
{
    QString unnamed;
    for (QWidget* w : f.main.findChildren<QWidget*>()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed += w->metaObject()->className() + QString(" ") + w->objectName() + "\n";
    }
    EXPECT_EQ(unnamed, QString());
}

TEST_F(LayoutAndKeysTest, nameWithoutSuffix_getsTheSuffixOfItsKind)
{
    QTemporaryDir dir;
    struct Case {
        QString typed, filter, written;
    };
    const Case cases[] = {
        {"set", "CSV-Datei (*.csv)", "set.csv"},
        {"set", "JSON-Datei (*.json)", "set.json"},
        {"anlage.v2", "CSV-Datei (*.csv)", "anlage.v2"},  // a suffix of its own is kept
    };
    for (const Case& c : cases) {
        f.chooser.answers << dir.filePath(c.typed);
        f.chooser.chosenFilter = c.filter;
        f.main.findChild<QAction*>("mnuExtrasExport")->trigger();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(c.written))) << c.written.toStdString();
        QFile::remove(dir.filePath(c.written));
    }

    ReportSaveMenu& save = f.main.Report().SaveMenu();
    save.SetFileChooser(&f.chooser);
    f.engine.log.Add("Empfangen..");
    f.chooser.answers << dir.filePath("bericht");
    EXPECT_TRUE(save.SaveAs());
    EXPECT_EQ(ReadBytes(dir.filePath("bericht.txt")), QByteArray("Empfangen..\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bericht")));
}

}  // namespace
}  // namespace kembrix::test
