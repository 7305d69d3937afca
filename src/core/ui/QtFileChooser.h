/*
 * Keeps the parent, the dialog style and the filter picked in the last save; opening a file leaves
 * that filter as it was.
 */
#pragma once
// The system's file open and save dialogs.

#include "core/FileChooser.h"

class QWidget;

namespace kembrix {

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent, bool nativeDialogs = true)
        : parent_(parent), native_(nativeDialogs)
    {
    }
    QString OpenFile(const QString& title, const QString& startDir, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& startDir, const QString& filter) override;
    QString ChosenFilter() const override { return chosenFilter_; }

private:
    QString chosenFilter_;
    // Not owned; it must outlive this object's dialog calls.
    QWidget* parent_;
    bool native_;
};

}  // namespace kembrix
