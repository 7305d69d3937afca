#pragma once
// The file dialogs the windows use, behind a small interface that tests replace (the system's
// dialogs: core/ui/QtFileChooser.h).

#include <QString>

namespace kembrix {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen full path, empty when the person cancels. Open: the file must exist.
    [[nodiscard]] virtual QString OpenFile(const QString& title, const QString& startDir, const QString& filter) = 0;
    // Save: an existing file is replaced without a question.
    [[nodiscard]] virtual QString SaveFile(const QString& title, const QString& startDir, const QString& filter) = 0;
    // The entry of the filter the person chose in the last SaveFile; empty when unknown.
    [[nodiscard]] virtual QString ChosenFilter() const { return QString(); }
};

}  // namespace kembrix
