/*
 * Turns the pointer from InstallGermanTranslations into a yes or no.
 */
#include "core/ui/QtTranslations.h"

#include "core/GermanTranslations.h"

namespace kembrix {

bool InstallQtTranslations(QCoreApplication& app)
{
    return InstallGermanTranslations(app) != nullptr;
}

}  // namespace kembrix
