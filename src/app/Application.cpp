#include "app/Application.h"

#include "platform/linux/DisplayServer.h"
#include "ui/kit/Look.h"
#include "util/Product.h"

#include <cstdio>

namespace norvi {

std::unique_ptr<QApplication> createApplication(int& argc, char** argv)
{
    if (const Result<> display = selectDisplayServer(); !display) {
        std::fprintf(stderr, "%s\n", qPrintable(display.error().description));
        return nullptr;
    }
    QApplication::setApplicationName(kProductName);
    QApplication::setApplicationVersion(productVersion());
    QApplication::setDesktopFileName(kApplicationId);

    auto application = std::make_unique<QApplication>(argc, argv);
    applyLook();
    return application;
}

} // namespace norvi
