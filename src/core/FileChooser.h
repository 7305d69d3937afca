#pragma once
// The file dialogs the windows use, behind a small interface that tests replace.

#include <QString>

class QWidget;

namespace kembrix {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen full path, empty when the person cancels. Open: the file must exist.
    virtual QString OpenFile(const QString& title, const QString& startDir, const QString& filter) = 0;
    // Save: an existing file is replaced without a question.
    virtual QString SaveFile(const QString& title, const QString& startDir, const QString& filter) = 0;
};

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent, bool nativeDialogs = true)
        : parent_(parent), native_(nativeDialogs)
    {
    }
    QString OpenFile(const QString& title, const QString& startDir, const QString& filter) override;
    QString SaveFile(const QString& title, const QString& startDir, const QString& filter) override;

private:
    QWidget* parent_;
    bool native_;
};

}  // namespace kembrix
