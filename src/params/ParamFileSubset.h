#pragma once
// A parameter file image without some of its entries: a receive that could not read every
// parameter saves what it read, and no stand-in value for the others.

#include <QByteArray>
#include <QVector>

namespace kembrix {

// The image of EncodeParamFile without the records of the given table entries; the header
// counts the entries that are left.
QByteArray WithoutEntries(const QByteArray& image, const QVector<int>& entries);

}  // namespace kembrix
