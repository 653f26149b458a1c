#include "app/Application.h"
#include "app/ObjectStore.h"
#include "app/lumoraApp.h"
#include "config/ServiceAddresses.h"
#include "platform/linux/Relaunch.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/TerminationSignals.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <cstdio>
#include <future>

using namespace norvi;

int main(int argc, char** argv)
{
    const auto application = createApplication(argc, argv);
    if (!application)
        return EXIT_FAILURE;

    SingleInstance instance;
    if (!instance.claim())
        return EXIT_SUCCESS;
    // Without a cloud service, however Norvi was started, it runs behind a norvi-local of its own, which
    // stops when Norvi quits. Only the first instance gets there, so a user never has two of them.
    if (qEnvironmentVariable(kCloudUrlVariable).trimmed().isEmpty()) {
        const Error error = relaunchBehindLocalService(QApplication::applicationFilePath(), instance);
        // No logger is running yet, and it would drop the line.
        std::fprintf(stderr, "Could not start norvi-local: %s\n", qPrintable(error.description));
    }

    const TerminationSignals termination;
    SystemClock clock;
    Logger logger(documentsDirectory(), clock);
    // Made on another thread while the rest is built, but there before anything starts.
    auto store = std::async(std::launch::async, prepareObjectStore, dataDirectory() + "/default.store");

    lumoraApp app(clock, [&, program = QApplication::applicationFilePath()] {
        logger.flush();
        return relaunch(program, instance);
    });
    QObject::connect(&instance, &SingleInstance::startedAgain, &app.appDelegate(),
                     &AppDelegate::openMainWindow);
    QObject::connect(&termination, &TerminationSignals::received, &app.appDelegate(), &AppDelegate::quitApp);
    if (const Result<> prepared = store.get(); !prepared) {
        Logger::print("Could not create ModelContainer: " + prepared.error().description);
        return EXIT_FAILURE;
    }
    app.setup();
    return QApplication::exec();
}
