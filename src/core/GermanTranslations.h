#pragma once
// The program speaks German whatever the system's language: Qt's own dialogs (file and print
// dialogs, message box buttons, shortcut names such as "Strg+O") and dates included.

class QCoreApplication;
class QTranslator;

namespace kembrix {

// Makes German the default locale and installs Qt's German translations (qtbase_de from
// Qt's translations folder) into the application. Returns the installed translator (owned by
// app), or nullptr when the translation file is missing.
QTranslator* InstallGermanTranslations(QCoreApplication& app);

}  // namespace kembrix
