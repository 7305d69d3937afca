#include "params/ParamFileSubset.h"

#include "params/ParamFile.h"

#include <QtEndian>
#include <algorithm>

namespace kembrix {

QByteArray WithoutEntries(const QByteArray& image, const QVector<int>& entries)
{
    if (entries.isEmpty() || image.size() < ParamFileRecordSize)
        return image;
    QVector<int> sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QByteArray out = image;
    // From the last entry backwards, so that the offsets of the others stay as they were.
    int left = qFromLittleEndian<qint32>(image.constData());
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        const qsizetype offset = qsizetype(*it + 1) * ParamFileRecordSize;  // record 1 is the header
        if (*it < 0 || offset + ParamFileRecordSize > out.size())
            continue;
        out.remove(offset, ParamFileRecordSize);
        --left;
    }
    qToLittleEndian<qint32>(left, out.data());
    return out;
}

}  // namespace kembrix
