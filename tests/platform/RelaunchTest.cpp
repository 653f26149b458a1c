/*
 * Checks that a relaunch replaces the process and gives up the instance lock first, but keeps the
 * lock when the new program cannot be started. The programs started are small scripts that report
 * through their exit code: 7 means that the lock file was gone.
 */
#include "platform/linux/Relaunch.h"

#include "support/Testing.h"

#include <QDir>
#include <QFile>

namespace norvi {
namespace {

TEST(Relaunch, TheNewProgramTakesOverTheProcessAndFindsNoOtherInstance)
{
    const QString program =
        writeHomeFile("next", "#!/bin/sh\ntest -e \"$XDG_RUNTIME_DIR/norvi.lock\" || exit 7\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    // The relaunch replaces its process, so it runs in a child. This style starts the test program
    // afresh for that child instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&program] {
        SingleInstance instance;
        instance.claim();
        relaunch(program, instance);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(7), "");
}

TEST(Relaunch, BehindTheLocalServiceTheOneBesideTheProgramRunsIt)
{
    // Exit code 1 stands for wrong arguments, so they cannot be mistaken for a lock that is still
    // held. The norvi named here need not exist, as the script only compares its path.
    const QString service = writeHomeFile("norvi-local", R"(#!/bin/sh
        test "$1" = -- && test "$2" = "$HOME/norvi" && test $# = 2 || exit 1
        test -e "$XDG_RUNTIME_DIR/norvi.lock" || exit 7)");
    QFile::setPermissions(service, QFile::ReadOwner | QFile::ExeOwner);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        SingleInstance instance;
        instance.claim();
        relaunchBehindLocalService(QDir::homePath() + "/norvi", instance);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(7), "");
}

TEST(Relaunch, AFailureLeavesThisTheOnlyInstance)
{
    SingleInstance instance;
    ASSERT_TRUE(instance.claim());
    EXPECT_EQ(relaunch("/nonexistent", instance).code, ENOENT);
    // A second instance in this same process is refused as well, which shows that the first still
    // holds its claim after the failed start.
    EXPECT_FALSE(SingleInstance().claim());
    EXPECT_EQ(relaunchBehindLocalService("/nonexistent/norvi", instance).code, ENOENT);
    EXPECT_FALSE(SingleInstance().claim());
}

} // namespace
} // namespace norvi
