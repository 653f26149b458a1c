#include "tools/Commands.h"
#include "tools/LayoutCheck.h"
#include "tools/Screens.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPointer>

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

constexpr auto kResizeCheck = 20ms;
constexpr int kResizeChecks = 100; // a window manager that keeps a window larger is not waited for longer

using Windows = QList<QPointer<QQuickWindow>>;

/// Gives each window that can be made smaller its least size, and returns them.
Windows shrinkShownWindows()
{
    Windows shrunk;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        const QSize least = window->minimumSize();
        if (!quickWindow || !window->isVisible() || least.isEmpty() || least == window->size())
            continue;
        window->resize(least);
        shrunk.append(quickWindow);
    }
    return shrunk;
}

/// Once the window manager has given the windows their sizes, and they have laid out what they show anew.
void whenResized(Clock& clock, const Windows& windows, int checks, const std::function<void()>& then)
{
    const bool isResized = std::ranges::all_of(windows, [](const QPointer<QQuickWindow>& window) {
        return !window || window->size() == window->minimumSize();
    });
    if (!isResized && checks > 0) {
        clock.after(kResizeCheck, qApp, [=, &clock] { whenResized(clock, windows, checks - 1, then); });
        return;
    }
    for (const QPointer<QQuickWindow>& window : windows) {
        if (window)
            window->grabWindow(); // lays out what is polished only as it is drawn
    }
    then();
}

/// Of every window that the screen has opened, its sheets among them: as they opened, and at their least
/// size.
void checkLayoutAndQuit(Clock& clock)
{
    const QStringList faults = layoutFaultsOfShownWindows();
    whenResized(clock, shrinkShownWindows(), kResizeChecks, [faults] {
        QStringList all = faults;
        for (const QString& fault : layoutFaultsOfShownWindows()) {
            if (!faults.contains(fault))
                all.append("at its least size, " + fault);
        }
        for (const QString& fault : std::as_const(all))
            std::puts(qUtf8Printable(fault));
        QGuiApplication::exit(all.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
    });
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
        stage.clock().after(screen->settlingTime, &window, [&stage] { checkLayoutAndQuit(stage.clock()); });
    return QGuiApplication::exec();
}

} // namespace norvi::dev
