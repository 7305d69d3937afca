/*
 * Finds commands and options by scanning the header's constant tables, and tells whether a command
 * accepts an option from blank-separated name lists.
 */
#include "CliCommandTable.h"

#include <QStringList>

namespace kembrix {

namespace {
bool Lists(const char* blankSeparated, const char* name)
{
    // Splitting compares whole names: in "only csv json xlsx", "csv" is found but "js" is not.
    return QString::fromLatin1(blankSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String(name));
}
}  // namespace

const CliCommandEntry* FindCliCommand(const QString& name)
{
    for (const CliCommandEntry& c : CliCommandTable) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

const CliOptionEntry* FindCliOption(const QString& name)
{
    for (const CliOptionEntry& o : CliOptionTable) {
        // Without the '\0' test, a name of one NUL character would match the first option lacking
        // a short name.
        if (name == QLatin1String(o.name) || (o.shortName != '\0' && name == QString(QLatin1Char(o.shortName))))
            return &o;
    }
    return nullptr;
}

bool CommandTakes(const CliCommandEntry& command, const CliOptionEntry& option)
{
    return Lists(GeneralOptions, option.name) || Lists(command.options, option.name);
}

}  // namespace kembrix
