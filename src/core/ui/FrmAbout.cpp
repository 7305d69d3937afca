/*
 * Lays out the about dialog in its constructor and starts the system-information program from one
 * of its buttons. A click on that button runs StartSysInfo, which gets the program's path from
 * SysInfoPath, and that reads two registry places through GetKeyValue. An empty path and a failed
 * start both end in the same message through the Frontend. Outside Windows GetKeyValue returns
 * false, so there the button leads straight to that message.
 */
#include "core/ui/FrmAbout.h"

#include "core/Frontend.h"
#include "core/ui/VersionText.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace kembrix {

// Writes value only on success; on false the caller's string stays as it was. keyName goes without
// the root and without a leading backslash.
bool GetKeyValue(const QString& keyName, const QString& valueName, QString& value)
{
#ifdef Q_OS_WIN
    QSettings key(QStringLiteral("HKEY_LOCAL_MACHINE\\") + keyName, QSettings::NativeFormat);
    if (!key.contains(valueName))
        return false;
    value = key.value(valueName).toString();
    // Registry text can carry a zero character inside its stored length, and QString would keep
    // it. Cutting there matters because SysInfoPath appends a file name: text of 3 characters plus
    // a zero is cut at index 3.
    const int zero = value.indexOf(QChar(0));
    if (zero >= 0)
        value.truncate(zero);
    return true;
#else
    (void)keyName;
    (void)valueName;
    (void)value;
    return false;
#endif
}

namespace {
QString SysInfoPath()
{
    QString path;
    // This value is taken as the complete program path; if it does not start, StartSysInfo reports
    // it.
    if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"), path))
        return path;
    QString folder;
    // This value names only the folder, so the program's name is appended and the file must exist.
    if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"), folder)
        && QFile::exists(folder + QStringLiteral("\\MSINFO32.EXE")))
        return folder + QStringLiteral("\\MSINFO32.EXE");
    return QString();
}

QLabel* NewLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
}  // namespace

FrmAbout::FrmAbout(Frontend& frontend, QWidget* parent) : QDialog(parent), frontend_(frontend)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    QLabel* picIcon = NewLabel(QString(), QStringLiteral("picIcon"), this);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    QLabel* lblTitle = NewLabel(ProductName(), QStringLiteral("lblTitle"), this);
    QFont big = lblTitle->font();
    // Scales from the font in use, so a 10 point font gives a 16 point title.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    QLabel* lblVersion = NewLabel(VersionText(), QStringLiteral("lblVersion"), this);
    QLabel* lblDescription = NewLabel(
        QStringLiteral("LUMAR Regeltechnik\nParametrier-Software für Anlagenregler\n"
                       "Service und Inbetriebnahme"),
        QStringLiteral("lblDescription"), this);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System-Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Push buttons in a QDialog are auto-default; without this, Enter would press this button
    // while it has the focus, instead of OK.
    cmdSysInfo->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(8);
    texts->addWidget(lblDescription);
    texts->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    // Installed on the dialog itself; the two inner layouts were made without a parent and get
    // their owner through addLayout.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picIcon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
    layout->setSpacing(12);
    setMinimumWidth(420);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

void FrmAbout::StartSysInfo()
{
    const QString path = SysInfoPath();
    // The program runs detached, so closing the dialog or KEMBRIX does not end it.
    if (path.isEmpty() || !QProcess::startDetached(path, {}))
        frontend_.MessageBox(QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar."));
}

}  // namespace kembrix
