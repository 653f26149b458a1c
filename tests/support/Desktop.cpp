#include "support/Desktop.h"

#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"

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

QRect windowFrame(const QString& window)
{
    const QString shell = outputOf("xdotool", {"getwindowgeometry", "--shell", window});
    const auto value = [&](const QString& name) {
        return shell.section(name + '=', 1).section('\n', 0, 0).toInt();
    };
    return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
}

} // namespace norvi::desktop
