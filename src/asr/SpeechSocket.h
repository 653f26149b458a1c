#pragma once

#include <QObject>

#include <optional>

class QNetworkRequest;
class QWebSocket;

namespace norvi {

/// One WebSocket connection, whose end is reported once and in words that never quote its address.
class SpeechSocket : public QObject {
    Q_OBJECT

public:
    struct Ending {
        /// The code of the peer's close frame; none when the connection was refused or cut.
        std::optional<int> closeCode;
        QString reason;
    };

    ~SpeechSocket() override { close(); }

    void open(const QNetworkRequest& request);
    bool hasOpened() const { return m_hasOpened; }

    // Dropped while there is no connection.
    void sendAudio(const QByteArray& chunk);
    void sendText(const QString& text);

    /// Closes with code 1000. No signal follows.
    void close();

signals:
    void opened();
    /// A text frame in UTF-8, or a binary one as it came.
    void received(const QByteArray& frame);
    void ended(const norvi::SpeechSocket::Ending& ending);

private:
    void noteFailure();
    void reportEnding();

    QWebSocket* m_socket = nullptr;
    bool m_hasOpened = false;
    std::optional<QString> m_failure;
};

} // namespace norvi
