/*
 * Checks that a failed write spares the old file, that files set aside do not replace one another,
 * and how the latest recording is chosen.
 */
#include "util/Files.h"

#include "support/Testing.h"
#include "util/FileUtils.h"

#include <QDir>

#include <sys/resource.h>

#include <csignal>

namespace norvi {
namespace {

TEST(Files, AWriteThatIsCutShortLeavesTheOldContentWhole)
{
    const QString path = writeHomeFile("new/folder/file", "old");
    EXPECT_TRUE(isPrivate(path));
    EXPECT_TRUE(isPrivate(QDir::home().filePath("new")));

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers only the soft limit, so that it can be raised again afterwards.
    const rlimit tenBytes{10, limit.rlim_max};
    // Going over the limit raises this signal, which by default ends the process; when it is
    // ignored, the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tenBytes);
    const Result<> written = writePrivateFile(path, QByteArray(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(written);
    EXPECT_EQ(contentOf(path), "old");
}

TEST(Files, SettingAsideKeepsEveryEarlierCopy)
{
    const Result<QString> first = setAside(writeHomeFile("file", "first"));
    const Result<QString> second = setAside(writeHomeFile("file", "second"));

    EXPECT_EQ(contentOf(first.value()), "first");
    EXPECT_EQ(contentOf(second.value()), "second");
}

TEST(Recordings, TheLatestIsTheNewestLowerCaseM4a)
{
    EXPECT_EQ(FileUtils::getLatestAudioFile(), std::nullopt);
    EXPECT_TRUE(QDir::home().exists("Documents/long_audio"));

    QDateTime time = QDateTime::currentDateTime();
    // Each file is 10 s newer than the one before. m.m4a is thus older than upper.M4A and
    // other.wav, and z.m4a would win by name.
    for (const QString name : {"a.m4a", "z.m4a", "m.m4a", "upper.M4A", "other.wav"}) {
        QFile file(writeHomeFile("Documents/long_audio/" + name, {}));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.setFileTime(time = time.addSecs(10), QFile::FileModificationTime);
    }
    EXPECT_EQ(FileUtils::getLatestAudioFile(), FileUtils::recordingsDirectory() + "/m.m4a");
}

} // namespace
} // namespace norvi
