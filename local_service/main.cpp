/*
 * Runs the speech service either on its own or around one command. `main` parses the options,
 * starts the service and hands over to one of two functions. `serveAlone` writes the service's
 * variables to a shell script and waits for a termination signal; `serveCommand` starts the
 * command with such variables and exits when it ends. Both block in the event loop, so the objects
 * in `main` that they refer to stay alive meanwhile.
 */
#include "local_service/LocalService.h"
#include "local_service/launch/Command.h"
#include "local_service/launch/Environment.h"
#include "local_service/launch/Notification.h"
#include "local_service/launch/Options.h"
#include "platform/linux/KeychainVault.h"
#include "platform/linux/TerminationSignals.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <QCoreApplication>

#include <malloc.h>

using namespace norvi;
using namespace norvi::local;

namespace {

// Tells a wrong command line from a failure to start, which exits with EXIT_FAILURE.
constexpr int kUsageStatus = 2;

int fail(const Error& error, int status = EXIT_FAILURE)
{
    std::fprintf(stderr, "norvi-local: %s\n", qPrintable(error.description));
    return status;
}

void showSignInCode(const QString& email, const QString& code)
{
    Logger::print("Sign-in code for " + email + ": " + code);
    showNotification("Your Norvi sign-in code is " + code, "For " + email);
}

int serveAlone(const LocalService& service, const Options& options, const TerminationSignals& termination)
{
    const QString path = options.dataFolder() + "/environment";
    if (const Result<> written = writeShellScript(path, serviceVariables(service, {})); !written)
        return fail(written.error());
    Logger::print("To point a shell at it, source " + path);

    QObject::connect(&termination, &TerminationSignals::received, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    return QCoreApplication::exec();
}

int serveCommand(const LocalService& service, const Options& options, const TerminationSignals& termination,
                 Clock& clock)
{
    Command command;
    QObject::connect(&termination, &TerminationSignals::received, &command, &Command::sendSignal);
    // The command's own exit status is passed on: if it ends with 3, so does this process. Without
    // a status, the error is printed and its code becomes the exit status.
    QObject::connect(&command, &Command::ended, QCoreApplication::instance(), [](const Result<int>& status) {
        QCoreApplication::exit(status ? *status : fail(status.error(), int(status.error().code)));
    });

    KeychainVault vault;
    // The command starts only in this callback, because the users' credentials go into its
    // variables. The connections above are made first, so a command that ends at once is still
    // noticed.
    readUsersCredentials(vault, clock, &command, [&](const SpeechCredentials& users) {
        Variables variables = serviceVariables(service, users);
        variables.insert(kLauncherVariable, options.launcher(QCoreApplication::applicationFilePath()));
        command.start(options.command, variables);
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // One arena for every thread. Each decoder's thread would otherwise leave its own arena holding much of
    // what a decoder took, long after it was freed, and recognition spends little of its time allocating.
    mallopt(M_ARENA_MAX, 1);
    // Must exist before the options are parsed, since QCoreApplication::arguments() needs an
    // application object.
    const QCoreApplication application(argc, argv);
    const Result<Options> options = Options::parse(QCoreApplication::arguments());
    if (!options)
        return fail(options.error(), kUsageStatus);
    if (options->wantsHelp) {
        std::fputs(kUsage, stdout);
        return EXIT_SUCCESS;
    }

    const TerminationSignals termination;
    SystemClock clock;
    const Logger logger({}, clock);
    // Declared after the clock and the logger, so it is destroyed before them.
    LocalService service(clock, options->dataFolder(), showSignInCode);
    if (const Result<> started = service.start(options->port.value_or(0)); !started)
        return fail(started.error());
    Logger::print("norvi-local is listening on " + service.origin("http"));

    return options->command.isEmpty() ? serveAlone(service, *options, termination)
                                      : serveCommand(service, *options, termination, clock);
}
