#include "params/FileMenu.h"

#include "core/FileChooser.h"
#include "core/FileNames.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"

#include <algorithm>

namespace kembrix {

QString FolderOf(const QString& path)
{
    // The later of the two separators wins, so C:\a/b.lpf gives C:\a; without either, both
    // searches yield -1 and the folder is empty.
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : path.left(cut);
}

QString WithParamFileSuffix(const QString& path)
{
    // A name typed without suffix would be hidden by Öffnen's filter.
    return WithDefaultSuffix(path, QStringLiteral("lpf"));
}

FileMenu::FileMenu(Globals& g, ParamFileCommands& files, FileChooser* chooser)
    : g_(g), files_(files), chooser_(chooser)
{
}

QString FileMenu::Filter()
{
    return QStringLiteral("LUMAR Parameterfile (*.lpf);;Alle Dateien (*.*)");
}

void FileMenu::MakeCurrent(const QString& path)
{
    g_.ParamFileName = path;
    emit fileNameChanged(path);
    g_.Userpath = FolderOf(path);
}

void FileMenu::mnuFileOpen_Click()
{
    if (!chooser_)
        return;
    const QString path = chooser_->OpenFile(QStringLiteral("Öffnen"), g_.Userpath, Filter());
    if (path.isEmpty())
        return;
    OpenFile(path);
}

void FileMenu::OpenFile(const QString& path)
{
    MakeCurrent(path);
    (void)files_.LoadParamFile();  // a failed read has shown its message; the name stays, as chosen
}

void FileMenu::mnuFileClose_Click()
{
    emit fileNameChanged(QString());
    g_.ParamFileName.clear();
    g_.ParamFileVersion.clear();
    g_.ParamFileArt = -1;
}

void FileMenu::mnuFileSave_Click()
{
    if (g_.ParamFileName.isEmpty())
        SaveUnder(QStringLiteral("Speichern"));
    else if (!TableMatchesFile(g_))
        SaveUnder(QStringLiteral("Speichern unter"));  // the file holds another set: never overwritten unasked
    else
        (void)files_.SaveParamFile();  // a failed write has shown its message
}

void FileMenu::mnuFileSaveAs_Click()
{
    SaveUnder(QStringLiteral("Speichern unter"));
}

void FileMenu::SaveUnder(const QString& title)
{
    if (!chooser_)
        return;
    // The save dialogs keep whatever folder they last showed.
    const QString path = WithParamFileSuffix(chooser_->SaveFile(title, QString(), Filter()));
    if (path.isEmpty())
        return;
    // A file that could not be written does not become the current one: the window keeps
    // naming the file the values last went to.
    const QString previousName = g_.ParamFileName;
    const QString previousFolder = g_.Userpath;
    MakeCurrent(path);
    if (files_.SaveParamFile())
        return;
    g_.ParamFileName = previousName;
    g_.Userpath = previousFolder;
    emit fileNameChanged(previousName);
}

}  // namespace kembrix
