/*
 * Reduces the translator pointer to success or failure; app keeps ownership.
 */
#include "core/ui/QtTranslations.h"

#include "core/ui/GermanTranslations.h"

namespace kembrix {

bool InstallQtTranslations(QCoreApplication& app)
{
    return InstallGermanTranslations(app) != nullptr;
}

}  // namespace kembrix
