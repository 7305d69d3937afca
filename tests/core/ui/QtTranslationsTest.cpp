// Qt's standard buttons and dialogs speak German like the program.

#include "core/ui/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <gtest/gtest.h>

// Reads the standard buttons before and after the translations are installed, and skips itself
// where Qt's German file is absent. A second button box is built after the install, so its texts
// are looked up with the translator in place.
TEST(QtTranslationsTest, installed_standardButtonsReadGerman)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "no Qt translations on this machine (qt6-translations-l10n)";
    // English beforehand, so the German below is the install's doing.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    EXPECT_EQ(before.button(QDialogButtonBox::Cancel)->text(), "Cancel");

    ASSERT_TRUE(kembrix::InstallQtTranslations(*qApp));

    QDialogButtonBox after(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(after.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(after.button(QDialogButtonBox::Save)->text(), "Speichern");
}
