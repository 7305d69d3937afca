#pragma once
// Qt's own texts (the buttons and labels of the file, print and message dialogs) in German,
// like the rest of the program, from the Qt translations of the system when they are there.

class QCoreApplication;

namespace kembrix {

// True when the German Qt translation was found and installed; without it Qt's texts stay
// English. German is the default locale either way (dates, names).
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace kembrix
