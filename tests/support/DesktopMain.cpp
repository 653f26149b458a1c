#include "support/Paths.h"
#include "support/TestMain.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

/// Starts itself again inside a private desktop, so that no test ever types into the developer's own.
int main(int argc, char** argv)
{
    const bool onlyLists = std::find(argv, argv + argc, QByteArray("--gtest_list_tests")) != argv + argc;
    if (onlyLists || qEnvironmentVariableIsSet("NORVI_DESKTOP"))
        return norvi::runTests(argc, argv);

    QByteArray desktop = norvi::sourcePath("scripts/desktop").toLocal8Bit();
    std::vector<char*> command{desktop.data()};
    command.insert(command.end(), argv, argv + argc + 1);
    execv(command.front(), command.data());
    std::perror(command.front());
    return EXIT_FAILURE;
}
