// A save that the file system refuses half-way must leave the previous file as it was.
// The refusal is made with a file-size limit, which only POSIX systems offer.
#ifndef _WIN32

#include "params/ParamFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kembrix;

namespace {
// Sets a file-size limit for the lifetime of the object; writes beyond it fail with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool Ok() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool ok_ = false;
};

QByteArray Pattern(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i % 97);
    return bytes;
}
}  // namespace

TEST(ParamFileSave, writeBeyondTheFileSizeLimit_failsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.lpf");
    const QByteArray old = Pattern(1000, 'a');
    test::WriteBytes(path, old);
    ASSERT_EQ(test::ReadBytes(path), old);

    const QByteArray image = Pattern(100 * ParamFileRecordSize, 'A');  // 6200 bytes
    QString error;
    {
        FileSizeLimit limit(4 * 1024);  // what "ulimit -f 4" allows
        ASSERT_TRUE(limit.Ok());
        error = WriteParamFile(path, image);
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"set.lpf"}));  // no temporary left

    EXPECT_EQ(WriteParamFile(path, image), "");  // without the limit the same image is written
    EXPECT_EQ(test::ReadBytes(path), image);
}

#endif
