#include "app/Application.h"

#include "platform/linux/DisplayServer.h"
#include "ui/kit/Look.h"
#include "util/Product.h"

#include <QFontDatabase>

#include <cstdio>
#include <thread>

namespace norvi {

namespace {

/// Once it has its look, it reads the system's fonts while the launch goes on. The first window needs them
/// all the same, and fontconfig takes some milliseconds to read its configuration and list them.
class NorviApplication final : public QApplication {
public:
    NorviApplication(int& argc, char** argv)
        : QApplication(argc, argv)
    {
        applyLook();
        m_fontReader = std::jthread([] { QFontDatabase::families(); });
    }

private:
    std::jthread m_fontReader;
};

} // namespace

std::unique_ptr<QApplication> createApplication(int& argc, char** argv)
{
    if (const Result<> display = selectDisplayServer(); !display) {
        std::fprintf(stderr, "%s\n", qPrintable(display.error().description));
        return nullptr;
    }
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationVersion(productVersion());
    QApplication::setDesktopFileName(kApplicationId);

    return std::make_unique<NorviApplication>(argc, argv);
}

} // namespace norvi
