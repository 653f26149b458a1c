#pragma once

#include "support/Testing.h"

#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

namespace norvi {

/// Stands in a request for the service's own address and port.
constexpr QByteArrayView kOwnHost = "HOST";

/// Writes its requests by hand.
class RawClient : public QTcpSocket {
public:
    RawClient(const QUrl& url, const QByteArray& bytes = {})
        : m_host(url.authority().toUtf8())
    {
        connectToHost(url.host(), quint16(url.port()));
        // Each part that a test sends goes at once, rather than after the last one's acknowledgement.
        setSocketOption(LowDelayOption, 1);
        send(bytes);
    }

    void send(QByteArray bytes)
    {
        write(bytes.replace(kOwnHost, m_host));
        if (state() == ConnectedState)
            flush();
    }

    /// Of the next reply; skips the empty line that ends an interim one.
    int status()
    {
        while (waitUntil([this] { return canReadLine(); })) {
            if (const QByteArray line = readLine().trimmed(); !line.isEmpty())
                return line.split(' ').value(1).toInt();
        }
        return 0;
    }

    /// The head of the service's answer, once it has all come.
    QByteArray head()
    {
        (void)waitUntil([this] { return peek(1 << 16).contains("\r\n\r\n") || state() == UnconnectedState; });
        const qsizetype end = peek(1 << 16).indexOf("\r\n\r\n");
        return end < 0 ? readAll() : read(end + 4);
    }

    /// All that the service sends until it ends the connection.
    QByteArray rest()
    {
        QByteArray received;
        (void)waitUntil([&] {
            received += readAll();
            return state() == UnconnectedState;
        });
        return received + readAll();
    }

    /// Whether the service has ended the connection.
    bool hasEnded()
    {
        rest();
        return state() == UnconnectedState;
    }

private:
    const QByteArray m_host;
};

/// A WebSocket client that writes its frames by hand, and reads the service's one by one.
class RawWebSocket : public RawClient {
public:
    struct Frame {
        int opcode = 0;
        bool isMasked = false;
        QByteArray payload;

        int closeCode() const
        {
            return payload.size() >= 2 ? qFromBigEndian<quint16>(payload.constData()) : 0;
        }
    };

    static constexpr auto kKey = "dGhlIHNhbXBsZSBub25jZQ==";
    /// What RFC 6455 gives as the answer to `kKey`.
    static constexpr auto kAccept = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

    /// The handshake of a Deepgram stream, with `frames` sent along.
    RawWebSocket(const QUrl& url, const QString& key, const QByteArray& frames = {})
        : RawClient(url, "GET /v1/listen?encoding=linear16&sample_rate=16000 HTTP/1.1\r\nHost: HOST\r\n"
                         "Authorization: Token "
                             + key.toUtf8()
                             + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + kKey
                             + "\r\nSec-WebSocket-Version: 13\r\n\r\n" + frames)
    {
    }

    /// A text frame, masked as a client's must be unless `isMasked` says otherwise.
    static QByteArray frame(const QByteArray& payload, bool isMasked = true)
    {
        return frame(0x81, payload, isMasked);
    }

    /// `first` is the frame's first byte: its flags and opcode.
    static QByteArray frame(int first, const QByteArray& payload, bool isMasked = true)
    {
        const QByteArray mask = isMasked ? QByteArray("\x01\x02\x03\x04") : QByteArray();
        QByteArray bytes(1, char(first));
        const char maskBit = isMasked ? char(0x80) : char(0);
        if (payload.size() < 126) {
            bytes += char(maskBit | payload.size());
        } else {
            bytes += char(maskBit | 127);
            bytes.resize(10);
            qToBigEndian(quint64(payload.size()), bytes.data() + 2);
        }
        bytes += mask;
        for (qsizetype index = 0; index < payload.size(); ++index)
            bytes += isMasked ? char(payload[index] ^ mask[index % 4]) : payload[index];
        return bytes;
    }

    /// The code of the close frame that ends what the service sends, and all that it sent.
    std::pair<int, QByteArray> closing()
    {
        QByteArray received;
        (void)waitUntil([&] {
            received += readAll();
            return state() == UnconnectedState || received.contains('\x88');
        });
        received += readAll();
        const qsizetype close = received.lastIndexOf('\x88');
        if (close < 0 || close + 4 > received.size())
            return {0, received};
        return {qFromBigEndian<quint16>(received.constData() + close + 2), received};
    }

    /// The service's next frame, read after the head; none once the connection has ended without one.
    std::optional<Frame> nextFrame()
    {
        std::optional<Frame> frame;
        (void)waitUntil([&] { return (frame = takeFrame()) || state() == UnconnectedState; });
        return frame ? frame : takeFrame();
    }

    /// The service's frames up to its close frame, which is last.
    std::vector<Frame> framesToClose()
    {
        std::vector<Frame> frames;
        while (std::optional<Frame> frame = nextFrame()) {
            frames.push_back(*frame);
            if (frame->opcode == 8)
                break;
        }
        return frames;
    }

private:
    std::optional<Frame> takeFrame()
    {
        m_unread += readAll();
        if (m_unread.size() < 2)
            return std::nullopt;
        const auto second = quint8(m_unread[1]);
        const int shortSize = second & 0x7f;
        const int extension = shortSize == 127 ? 8 : shortSize == 126 ? 2 : 0;
        const int headerSize = 2 + extension + (second & 0x80 ? 4 : 0);
        if (m_unread.size() < headerSize)
            return std::nullopt;
        const qint64 size = extension == 8   ? qint64(qFromBigEndian<quint64>(m_unread.constData() + 2))
                            : extension == 2 ? qFromBigEndian<quint16>(m_unread.constData() + 2)
                                             : shortSize;
        if (m_unread.size() < headerSize + size)
            return std::nullopt;
        Frame frame{quint8(m_unread[0]) & 0x0f, bool(second & 0x80), m_unread.mid(headerSize, size)};
        m_unread.remove(0, headerSize + size);
        return frame;
    }

    QByteArray m_unread;
};

} // namespace norvi
