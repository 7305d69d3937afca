#pragma once
// "Info": product name, version, the maker's description, and a button that starts the
// system's information program where there is one.

#include <QDialog>

namespace kembrix {

class Frontend;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    FrmAbout(Frontend& frontend, QWidget* parent = nullptr);

    // Starts the system-information program, or says that there is none.
    void StartSysInfo();

private:
    Frontend& frontend_;
};

// One text value of the system registry (local machine); false where there is none.
bool GetKeyValue(const QString& keyName, const QString& valueName, QString& value);

}  // namespace kembrix
