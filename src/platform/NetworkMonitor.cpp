/*
 * Boils Qt's reports on reachability and transport down to connected or not, and signals only when
 * that flips.
 */
#include "platform/NetworkMonitor.h"

#include "util/Logger.h"

#include <utility>

namespace norvi {

void NetworkMonitor::start()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    const QNetworkInformation* network = QNetworkInformation::instance();
    const auto follow = [this, network] { update(network->reachability(), network->transportMedium()); };
    connect(network, &QNetworkInformation::reachabilityChanged, this, follow);
    connect(network, &QNetworkInformation::transportMediumChanged, this, follow);
    // The signals tell only of later changes, so the present state is read once here.
    follow();
}

void NetworkMonitor::update(Reachability reachability, Medium medium)
{
    m_connectionType = medium == Medium::Unknown ? std::nullopt : std::optional(medium);

    // `Unknown`, `Local` and `Site` count as connected too.
    const bool connected = reachability != Reachability::Disconnected;
    // Stores the new state and compares the old one: a step from `Local` to `Online`, or a new
    // medium alone, ends here.
    if (std::exchange(m_isConnected, connected) == connected)
        return;
    if (connected) {
        Logger::print("[NetworkMonitor] 网络已恢复连接");
        emit networkReconnected();
    } else {
        Logger::print("[NetworkMonitor] 网络已断开");
        emit networkDisconnected();
    }
}

} // namespace norvi
