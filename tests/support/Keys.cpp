/*
 * Works the keyboard and mouse by running xdotool, one command after another. Each run is expected
 * to print nothing: its error output is captured too, so a complaint from xdotool fails the test.
 */
#include "support/Keys.h"

#include "support/Program.h"
#include "support/Testing.h"

namespace norvi::desktop {

namespace {

void send(const QString& command, const QList<Key>& keys)
{
    QStringList arguments;
    // One run carries all the keys: holding leftControl and t gives "keydown 37 keydown 28".
    for (const Key key : keys)
        arguments << command << QString::number(static_cast<int>(key));
    EXPECT_EQ(outputOf("xdotool", arguments), "");
}

} // namespace

void hold(const QList<Key>& keys)
{
    send("keydown", keys);
}

void release(const QList<Key>& keys)
{
    send("keyup", {keys.rbegin(), keys.rend()});
}

void tap(const QList<Key>& keys)
{
    hold(keys);
    release(keys);
}

void holdButton(int button)
{
    EXPECT_EQ(outputOf("xdotool", {"mousedown", QString::number(button)}), "");
}

void releaseButton(int button)
{
    EXPECT_EQ(outputOf("xdotool", {"mouseup", QString::number(button)}), "");
}

} // namespace norvi::desktop
