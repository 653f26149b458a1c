#include "support/Desktop.h"

#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvi::desktop {

namespace {

void control(const QStringList& arguments)
{
    Program script(sourcePath("scripts/desktop"), arguments);
    EXPECT_EQ(script.wait(), 0) << script.output().toStdString();
}

} // namespace

void stop(const QString& piece)
{
    control({"--stop", piece});
}

void start(const QString& piece)
{
    control({"--start", piece});
}

void lockKeyring()
{
    control({"--lock-keyring"});
}

void unlockKeyring()
{
    control({"--unlock-keyring"});
}

QString findWindow(const QString& title)
{
    // A window that closes during the search makes xdotool fail with a message.
    Program search("xdotool", {"search", "--onlyvisible", "--name", '^' + title + '$'});
    return search.wait() == 0 ? search.output().section('\n', 0, 0) : QString();
}

bool waitForWindow(const QString& title)
{
    return waitUntil([&] { return !findWindow(title).isEmpty(); });
}

bool closeByKey(const QString& title, const QString& key)
{
    outputOf("xdotool", {"windowactivate", "--sync", findWindow(title), "keydown", key});
    const bool hasClosed = waitUntil([&] { return findWindow(title).isEmpty(); });
    outputOf("xdotool", {"keyup", key});
    return hasClosed;
}

void clickAt(QPoint place)
{
    // Without --sync, which waits for the pointer to move, and so for its timeout when it is already there:
    // the X server delivers the move before the click all the same.
    outputOf("xdotool", {"mousemove", QString::number(place.x()), QString::number(place.y()), "click", "1"});
}

QRect windowFrame(const QString& window)
{
    const QString shell = outputOf("xdotool", {"getwindowgeometry", "--shell", window});
    const auto value = [&](const QString& name) {
        return shell.section(name + '=', 1).section('\n', 0, 0).toInt();
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
}

void setScreenSize(QSize size)
{
    const QString width = QString::number(size.width());
    const QString height = QString::number(size.height());
    const QString mode = width + 'x' + height;
    // Xvfb has one output, called "screen", with one mode, the size it started at; it takes others.
    outputOf("xrandr", {"--newmode", mode, "0", width, "0", "0", "0", height, "0", "0", "0"});
    outputOf("xrandr", {"--addmode", "screen", mode});
    Program change("xrandr", {"--output", "screen", "--mode", mode});
    EXPECT_EQ(change.wait(), 0) << change.output().toStdString();
}

void replaceMonitor(const QRect& geometry)
{
    const QString size = QString("%1/0x%2/0").arg(geometry.width()).arg(geometry.height());
    const QString place = QString("+%1+%2").arg(geometry.x()).arg(geometry.y());
    Program change("xrandr", {"--setmonitor", "replacement", size + place, "screen"});
    EXPECT_EQ(change.wait(), 0) << change.output().toStdString();
}

Panel::Panel(int height)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    m_window.setFlags(Qt::FramelessWindowHint);
    m_window.setGeometry(screen.left(), screen.bottom() + 1 - height, screen.width(), height);
    m_window.create();
    // The window manager reads the strut as it takes the window in, so it comes before the window is shown.
    const QString strut =
        QString("0,0,0,%1,0,0,0,0,0,0,%2,%3").arg(height).arg(screen.left()).arg(screen.right());
    outputOf("xprop", {"-id", QString::number(m_window.winId()), "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
                       "_NET_WM_STRUT_PARTIAL", strut});
    m_window.show();
}

} // namespace norvi::desktop
