#include "support/TestMain.h"

#include <QByteArray>
#include <QDir>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

volatile pid_t running = 0;

void passOn(int number)
{
    kill(running, number);
}

/// Runs the tests in a child with a temporary folder of their own, which goes when they end, however they
/// end: a test that crashed would otherwise leave its home behind. Gives their status, or ends by their
/// signal.
int runInOwnTemporaryFolder(int argc, char** argv)
{
    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/norvi-test.XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror(folder.constData());
        return EXIT_FAILURE;
    }
    const pid_t tests = fork();
    if (tests == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        qputenv("TMPDIR", folder);
        return norvi::runTests(argc, argv);
    }

    running = tests;
    for (const int ending : {SIGINT, SIGTERM, SIGHUP})
        std::signal(ending, passOn);
    int status = 0;
    while (tests > 0 && waitpid(tests, &status, 0) < 0 && errno == EINTR) {
    }
    QDir(QString::fromLocal8Bit(folder)).removeRecursively();
    if (tests > 0 && WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    return tests > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    // Out of reach of the developer's own desktop, keyring and microphone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    qputenv("LC_ALL", "C.UTF-8");
    if (std::find(argv, argv + argc, QByteArray("--gtest_list_tests")) != argv + argc)
        return norvi::runTests(argc, argv);
    return runInOwnTemporaryFolder(argc, argv);
}
