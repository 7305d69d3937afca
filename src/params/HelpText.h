#pragma once
// Help texts of the definition files mark a line break with "\".

#include <QString>

namespace kembrix {

[[nodiscard]] inline QString HelpTextForDisplay(const QString& hilfetext)
{
    QString text = hilfetext;
    return text.replace(QLatin1Char('\\'), QStringLiteral("\r\n"));
}

}  // namespace kembrix
