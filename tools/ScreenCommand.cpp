#include "tools/Commands.h"
#include "tools/LayoutCheck.h"
#include "tools/Screens.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace norvi::dev {

namespace {

void saveAndQuit(QQuickWindow& window, const QString& path)
{
    const bool saved = window.grabWindow().save(path, "PNG");
    if (!saved)
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    QGuiApplication::exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

/// Of every window that the screen has opened, its sheets among them.
void checkLayoutAndQuit()
{
    const QStringList faults = layoutFaultsOfShownWindows();
    for (const QString& fault : faults)
        std::puts(qUtf8Printable(fault));
    QGuiApplication::exit(faults.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

int screenCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"png", "", "FILE"}, {"size", "", "WxH"}, {"check-layout", ""}});
    if (!parser.parse(QStringList("screen") + arguments) || parser.positionalArguments().size() > 1)
        return kBadUsage;

    const Screens screens = allScreens();
    if (parser.positionalArguments().isEmpty()) {
        for (const Screen& screen : screens)
            std::puts(qPrintable(screen.name));
        return EXIT_SUCCESS;
    }
    const auto screen = std::ranges::find(screens, parser.positionalArguments().first(), &Screen::name);
    if (screen == screens.end())
        return kBadUsage;

    Stage stage;
    QQuickWindow& window = screen->show(stage);
    if (const QStringList size = parser.value("size").split('x'); size.size() == 2)
        window.resize(size[0].toInt(), size[1].toInt());
    if (parser.isSet("png"))
        stage.clock().after(screen->settlingTime, &window, [&] { saveAndQuit(window, parser.value("png")); });
    else if (parser.isSet("check-layout"))
        stage.clock().after(screen->settlingTime, &window, checkLayoutAndQuit);
    return QGuiApplication::exec();
}

} // namespace norvi::dev
