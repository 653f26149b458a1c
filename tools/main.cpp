/*
 * Looks up the first argument in a table of commands and runs the match with the arguments that
 * follow. The command's result becomes the exit status, except that kBadUsage prints the usage, as
 * a missing or unknown name does.
 */
#include "app/Application.h"
#include "tools/Commands.h"

#include <array>
#include <cstdio>

using namespace norvi;

namespace {

struct Command {
    const char* name;
    const char* arguments;
    const char* purpose;
    int (*run)(const QStringList&);
};

constexpr std::array kCommands{
    Command{"screen", "[NAME [--png FILE | --check-layout] [--size WxH]]",
            "shows a screen, or lists them; or prints the faults of its layout", dev::screenCommand},
    Command{"record", "SECONDS", "records the microphone, recognises the file, and types its text",
            dev::recordCommand},
    Command{"long-record", "SECONDS", "records the microphone into the history, and uploads it",
            dev::longRecordCommand},
    Command{"recognize", "FILE", "prints the text of an audio file, recognised by the installed model",
            dev::recognizeCommand},
};

int printUsage()
{
    std::fputs("Usage:\n", stderr);
    for (const Command& command : kCommands)
        std::fprintf(stderr, "  norvi-dev %s %s\n      %s\n", command.name, command.arguments,
                     command.purpose);
    return dev::kBadUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // Without an X display Qt draws offscreen. This comes before the application is created,
    // because Qt chooses its platform then.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = createApplication(argc, argv);
    if (!application)
        return EXIT_FAILURE;

    const QStringList arguments = QApplication::arguments();
    for (const Command& command : kCommands) {
        // With no argument, value(1) is an empty string, which matches no command. A match proves
        // that there are at least two entries, so sliced(2) is in range: for "norvi-dev record 5"
        // it leaves "5".
        if (arguments.value(1) == command.name) {
            const int status = command.run(arguments.sliced(2));
            return status == dev::kBadUsage ? printUsage() : status;
        }
    }
    return printUsage();
}
