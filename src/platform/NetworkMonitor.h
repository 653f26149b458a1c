#pragma once

#include <QNetworkInformation>
#include <QObject>

#include <optional>

namespace norvi {

/// Announces the moments when connectivity is lost and regained. It starts out connected.
class NetworkMonitor : public QObject {
    Q_OBJECT

public:
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;

    /// Follows the system's reports from now on; a system that makes none counts as connected.
    void start();
    void update(Reachability reachability, Medium medium);

    bool isConnected() const { return m_isConnected; }
    std::optional<Medium> connectionType() const { return m_connectionType; }

signals:
    void networkDisconnected();
    void networkReconnected();

private:
    bool m_isConnected = true;
    std::optional<Medium> m_connectionType;
};

} // namespace norvi
