// Qt's own texts in German whatever the system's language: file dialog buttons, shortcut
// names, message box buttons.

#include "core/GermanTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// The default locale and the installed translators belong to the whole process, so the fixture
// puts both back for the tests that run after it.
class GermanTranslationsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (translator)
            QCoreApplication::removeTranslator(translator);
        delete translator;
        QLocale::setDefault(before);
    }
    // Taken when the fixture is built, before the test body changes the default.
    const QLocale before;
    QTranslator* translator = nullptr;
};

TEST_F(GermanTranslationsTest, qtDialogsAndShortcutsSpeakGerman)
{
    // Starting from English proves that the German below comes from the installation and not from
    // the system.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translator = InstallGermanTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_de.qm missing (package qt6-translations-l10n)";
    EXPECT_EQ(QLocale().language(), QLocale::German);

    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"));
    // A native dialog would have no Qt button box for findChild to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Öffnen"));
    // NativeText gives the translated key name; the portable form would stay "Ctrl+O".
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText), QStringLiteral("Strg+O"));
    QDialogButtonBox yesNo(QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(yesNo.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
}

}  // namespace
}  // namespace kembrix::test
