#include "params/ParamFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kembrix;

namespace {

// The save writes beside the target and renames over it; a device or pipe standing under the
// chosen name must be refused, not replaced by a regular file.
TEST(ParamFileTarget, namedPipeAsTarget_isRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.lpf");
    if (QProcess::execute("mkfifo", {pipe}) != 0)
        GTEST_SKIP() << "mkfifo not available";
    const QString error = WriteParamFile(pipe, QByteArray(62, 'x'));
    EXPECT_FALSE(error.isEmpty());
    const QFileInfo after(pipe);
    EXPECT_TRUE(after.exists());
    EXPECT_FALSE(after.isFile());
}

TEST(ParamFileTarget, folderAsTarget_isRefused)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteParamFile(dir.path(), QByteArray(62, 'x')).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

}  // namespace
