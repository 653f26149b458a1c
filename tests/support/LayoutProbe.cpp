/*
 * Questions the library preloaded into a program over a local socket, with a new connection for
 * each question. A request is one line, and the reply is a number of lines closed by an empty one.
 * The public methods repeat their question until the answer is there or has settled. The program
 * must have been started with environment(), which names both the library and the socket.
 */
#include "support/LayoutProbe.h"

#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Testing.h"

#include <QLocalSocket>

namespace norvi {

Program::Environment LayoutProbe::environment() const
{
    return {{"LD_PRELOAD", programPath("norvi-layout-probe.so")}, {"NORVI_LAYOUT_PROBE", m_path}};
}

QStringList LayoutProbe::faults()
{
    QStringList last = ask("check");
    QStringList faults;
    // exchange() gives the previous answer and keeps the new one, so the wait ends at two equal
    // answers in a row: with A, B, B it ends at the third question.
    EXPECT_TRUE(waitUntil([&] { return std::exchange(last, faults = ask("check")) == faults; }));
    return faults;
}

bool LayoutProbe::sees(const QString& name)
{
    return waitUntil([&] { return placeOf(name).has_value(); });
}

bool LayoutProbe::click(const QString& name)
{
    std::optional<QPoint> last = placeOf(name);
    std::optional<QPoint> place;
    // An item that is missing twice in a row also compares equal, hence the test of `place`
    // itself.
    if (!waitUntil([&] { return std::exchange(last, place = placeOf(name)) == place && place; }))
        return false;
    desktop::clickAt(*place);
    return true;
}

QStringList LayoutProbe::ask(const QString& request)
{
    QLocalSocket socket;
    const auto isConnected = [&] {
        socket.connectToServer(m_path);
        return socket.waitForConnected(1000);
    };
    if (!waitUntil(isConnected))
        return {"the program does not answer on " + m_path};
    socket.write(request.toUtf8() + '\n');
    QStringList lines;
    const auto isAnswered = [&] {
        while (socket.canReadLine()) {
            // canReadLine() is true only for a complete line, so a half-received one waits for the
            // next try. chopped() takes off the newline.
            const QString line = QString::fromUtf8(socket.readLine()).chopped(1);
            if (line.isEmpty())
                return true;
            lines.append(line);
        }
        return false;
    };
    if (!waitUntil(isAnswered))
        return {"the program did not answer " + request};
    return lines;
}

std::optional<QPoint> LayoutProbe::placeOf(const QString& name)
{
    const QStringList place = ask("find " + name).value(0).split(' ');
    // An empty reply splits into one part, and the messages that ask() gives on failure into more
    // than two, so both count as not found.
    if (place.size() != 2)
        return std::nullopt;
    return QPoint(place[0].toInt(), place[1].toInt());
}

} // namespace norvi
