#include "support/LoadedConfig.h"

#include <QFileInfo>

namespace kembrix::test {

void LoadedConfig::Load(const QString& folder, const QString& iniFile)
{
    g->Inipath = folder;
    g->Inifile = iniFile;
    core.ReInit(5);
}

void LoadedConfig::LoadIni(const QString& iniPath)
{
    const QFileInfo ini(iniPath);
    Load(ini.absolutePath() + QLatin1Char('/'), ini.fileName());
}

void LoadedConfig::Load(const SmallConfig& config)
{
    config.Apply(*g);
    core.ReInit(5);
}

int LoadedConfig::IndexOf(const QString& ident) const
{
    for (int i = 0; i < g->ParamCount; ++i)
        if (g->Param[i].Ident == ident)
            return i;
    return -1;
}

QString LoadedConfig::SaveAs(const QString& path)
{
    g->ParamFileName = path;
    EXPECT_TRUE(files.SaveParamFile()) << path.toStdString();
    return path;
}

}  // namespace kembrix::test
