#include "params/SaveTarget.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kembrix {

QString CheckSaveTarget(const QString& path)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("Das Ziel ist keine Datei.");
    // The save writes a file beside the target and renames it over the target: opening that
    // file meets every refusal the save would meet; dropping it uncommitted removes it again.
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QString();
}

}  // namespace kembrix
