/*
 * Feeds the monitor a sequence of states by hand and counts its two signals. A new medium alone
 * announces nothing, and neither does a state that is repeated.
 */
#include "platform/NetworkMonitor.h"

#include "support/Testing.h"

#include <QSignalSpy>

namespace norvi {
namespace {

TEST(NetworkMonitor, AnnouncesTransitionsOnly)
{
    using Reachability = NetworkMonitor::Reachability;
    using Medium = NetworkMonitor::Medium;
    NetworkMonitor monitor;
    const QSignalSpy lost(&monitor, &NetworkMonitor::networkDisconnected);
    const QSignalSpy regained(&monitor, &NetworkMonitor::networkReconnected);

    monitor.update(Reachability::Online, Medium::WiFi);
    monitor.update(Reachability::Online, Medium::Ethernet);
    EXPECT_EQ(monitor.connectionType(), Medium::Ethernet);
    EXPECT_EQ(lost.size() + regained.size(), 0);

    monitor.update(Reachability::Disconnected, Medium::Unknown);
    monitor.update(Reachability::Disconnected, Medium::Unknown);
    EXPECT_FALSE(monitor.isConnected());
    // Site is enough to count as reconnected, and an unknown medium is reported as no value at
    // all.
    monitor.update(Reachability::Site, Medium::Unknown);
    EXPECT_EQ(monitor.connectionType(), std::nullopt);
    EXPECT_EQ(lost.size(), 1);
    EXPECT_EQ(regained.size(), 1);
}

} // namespace
} // namespace norvi
