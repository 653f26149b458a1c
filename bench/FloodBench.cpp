#include "LocalServiceProcess.h"
#include "Speech.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

// The release norvi-local beside this program, under one flood after another, while a good client asks for
// the service's check on a thread of its own, one request after another, each timed to the end of its
// answer. A flood runs from this program's event loop. Each line gives the service's memory before the
// flood and at its peak, and the good client's worst and median time.

namespace norvi {

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto kFloodLength = 10s;
/// For those that the service answers only later: a body too slow for the rate it must keep in each 10 s,
/// and four uploads that wait their turn to be measured.
constexpr auto kLongFloodLength = 25s;
constexpr auto kMemorySampling = 50ms;
constexpr auto kGoodClientPause = 20ms;
constexpr auto kFloodTick = 1ms;
/// For the good client's answer, beyond which it counts as failed.
constexpr timeval kGoodClientPatience{.tv_sec = 10, .tv_usec = 0};

constexpr qint64 kLargeUploadSize = 127 << 20;
constexpr qint64 kSlowUploadSize = 128 << 20;
constexpr qint64 kStrangerBodySize = 1 << 20;
/// Slower than the service lets a body arrive, but never pausing long.
constexpr qint64 kSlowUploadBytesPerSecond = 64 << 10;
constexpr qint64 kStrangerBytesPerSecond = 1 << 10;
constexpr QByteArrayView kBoundary = "flood-boundary";

/// A frame as a client sends it, masked.
QByteArray clientFrame(int first, const QByteArray& payload)
{
    const QByteArray mask("\x11\x22\x33\x44", 4);
    QByteArray frame(1, char(first));
    frame += char(0x80 | payload.size());
    frame += mask;
    for (qsizetype index = 0; index < payload.size(); ++index)
        frame += char(payload[index] ^ mask[index % 4]);
    return frame;
}

QByteArray handshake(const LocalServiceProcess& service, const QString& target, const QByteArray& fields)
{
    return "GET " + target.toUtf8() + " HTTP/1.1\r\nHost: " + service.url().authority().toUtf8()
           + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
             "dGhlIHNhbXBsZSBub25jZQ==\r\n"
             "Sec-WebSocket-Version: 13\r\n"
           + fields + "\r\n";
}

QByteArray deepgramHandshake(const LocalServiceProcess& service)
{
    return handshake(service, "/v1/listen?encoding=linear16&sample_rate=16000",
                     "Authorization: Token " + service.variable("NORVI_DEEPGRAM_API_KEY").toUtf8() + "\r\n");
}

/// Signed as Tencent's clients sign, unless `isSigned` is false.
QString tencentTarget(const LocalServiceProcess& service, bool isSigned = true)
{
    QMap<QString, QString> query{{"engine_model_type", "16k_en"},
                                 {"expired", QString::number(QDateTime::currentSecsSinceEpoch() + 3600)},
                                 {"secretid", service.variable("NORVI_TENCENT_SECRET_ID")},
                                 {"voice_format", "1"},
                                 {"voice_id", "flood"}};
    QStringList pairs;
    for (const auto& [key, value] : query.asKeyValueRange())
        pairs += key + '=' + value;
    const QString target = "/asr/v2/" + service.variable("NORVI_TENCENT_APP_ID") + '?' + pairs.join('&');
    const QByteArray signature = QMessageAuthenticationCode::hash(
        (service.url().authority() + target).toUtf8(),
        isSigned ? service.variable("NORVI_TENCENT_SECRET_KEY").toUtf8() : "wrong", QCryptographicHash::Sha1);
    return target + "&signature=" + QUrl::toPercentEncoding(signature.toBase64());
}

/// A blocking connection to the service, or -1.
int connectTo(const QUrl& url)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(quint16(url.port()))};
    inet_pton(AF_INET, url.host().toLatin1().constData(), &address.sin_addr);
    if (descriptor >= 0 && ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return descriptor;
    if (descriptor >= 0)
        ::close(descriptor);
    return -1;
}

/// The same bytes over and over on one connection, as long as it takes them without waiting.
class Repeater {
public:
    explicit Repeater(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    /// Up to `most` bytes. False once the service has closed the connection.
    bool send(int descriptor, qint64 most = std::numeric_limits<qint64>::max())
    {
        for (const qint64 end = m_sent + most; m_sent < end;) {
            const ssize_t sent = ::send(descriptor, m_bytes.data() + m_offset, m_bytes.size() - m_offset,
                                        MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            m_sent += sent;
            // The next send goes on where this one stopped, so that the frames stay whole.
            m_offset = (m_offset + sent) % m_bytes.size();
        }
        return true;
    }

    /// Starts again at the beginning of the bytes, for a new connection.
    void restart() { m_offset = 0; }
    double megabytesSent() const { return double(m_sent) / (1 << 20); }

private:
    const QByteArray m_bytes;
    qsizetype m_offset = 0;
    qint64 m_sent = 0;
};

void sendOnce(int descriptor, const QByteArray& bytes)
{
    ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

/// Asks for the service's check one request after another until stopped, and keeps each one's time.
class GoodClient {
public:
    explicit GoodClient(const QUrl& url)
        : m_thread([this, url] { run(url); })
    {
    }

    ~GoodClient() { stop(); }

    Q_DISABLE_COPY_MOVE(GoodClient)

    /// The times, in milliseconds; a request that failed counts as infinitely slow.
    std::vector<double> stop()
    {
        m_isStopping = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_times;
    }

private:
    void run(const QUrl& url)
    {
        const QByteArray request =
            "GET /app/check HTTP/1.1\r\nHost: " + url.authority().toUtf8() + "\r\n\r\n";
        while (!m_isStopping) {
            const auto start = std::chrono::steady_clock::now();
            const int descriptor = connectTo(url);
            if (descriptor >= 0)
                setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &kGoodClientPatience,
                           sizeof kGoodClientPatience);
            bool isAnswered =
                descriptor >= 0 && ::send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) > 0;
            QByteArray answer;
            std::array<char, 4096> buffer{};
            for (ssize_t received = 0;
                 isAnswered && (received = ::recv(descriptor, buffer.data(), buffer.size(), 0)) > 0;)
                answer.append(buffer.data(), received);
            isAnswered = isAnswered && answer.startsWith("HTTP/1.1 200");
            if (descriptor >= 0)
                ::close(descriptor);
            m_times.push_back(isAnswered ? Milliseconds(std::chrono::steady_clock::now() - start).count()
                                         : std::numeric_limits<double>::infinity());
            std::this_thread::sleep_for(kGoodClientPause);
        }
    }

    std::atomic<bool> m_isStopping = false;
    std::vector<double> m_times;
    std::thread m_thread;
};

/// A client that never reads, and sends nothing but pings.
class PingFlood : public QObject {
public:
    explicit PingFlood(const LocalServiceProcess& service)
        : m_descriptor(connectTo(service.url()))
        , m_pings(clientFrame(0x89, "flood").repeated(10'000))
    {
        sendOnce(m_descriptor, deepgramHandshake(service));
        connect(&m_tick, &QTimer::timeout, this, [this] { m_pings.send(m_descriptor); });
        m_tick.start(kFloodTick);
    }

    ~PingFlood() override
    {
        std::printf("  (%.1f MB of pings taken)\n", m_pings.megabytesSent());
        ::close(m_descriptor);
    }

    Q_DISABLE_COPY_MOVE(PingFlood)

private:
    const int m_descriptor;
    Repeater m_pings;
    QTimer m_tick;
};

/// A stream whose audio, speech, comes far faster than it is recognised, sent as fast as the service takes
/// it.
class AudioFlood : public QObject {
public:
    explicit AudioFlood(const LocalServiceProcess& service)
    {
        QNetworkRequest request(service.url().toString() + "/v1/listen?encoding=linear16&sample_rate=16000");
        request.setRawHeader("Authorization", "Token " + service.variable("NORVI_DEEPGRAM_API_KEY").toUtf8());
        connect(&m_stream, &QWebSocket::connected, this, [this] { m_tick.start(kFloodTick); });
        connect(&m_tick, &QTimer::timeout, this, [this] {
            // This side holds no more than a message or two.
            while (m_stream.bytesToWrite() < 2 * kMessage.size()) {
                m_stream.sendBinaryMessage(kMessage);
                m_sent += kMessage.size();
            }
        });
        m_stream.open(request);
    }

    ~AudioFlood() override
    {
        const double seconds = double(m_sent - m_stream.bytesToWrite()) / kBytesPerSecond;
        std::printf("  (%.0f s of audio taken, the stream %s)\n", seconds,
                    m_stream.state() == QAbstractSocket::ConnectedState ? "still open" : "closed");
    }

    Q_DISABLE_COPY_MOVE(AudioFlood)

private:
    static constexpr qint64 kBytesPerSecond = 32000;
    inline static const QByteArray kMessage = speech(1s);

    QWebSocket m_stream;
    qint64 m_sent = 0;
    QTimer m_tick;
};

/// Streams opened one after another until the service refuses one, and then held with KeepAlive.
class HeldStreams : public QObject {
public:
    explicit HeldStreams(const LocalServiceProcess& service)
    {
        const QString deepgram = service.url().toString() + "/v1/listen?encoding=linear16&sample_rate=16000";
        const QString tencent = service.url().toString() + tencentTarget(service);
        for (const QString& address : {deepgram, tencent}) {
            while (
                open(address, address == deepgram ? service.variable("NORVI_DEEPGRAM_API_KEY") : QString())) {
            }
        }
        std::printf("  (%zu streams held)\n", m_streams.size());
        connect(&m_keepAlive, &QTimer::timeout, this, [this] {
            for (const auto& stream : m_streams)
                stream->sendTextMessage(R"({"type":"KeepAlive"})");
        });
        m_keepAlive.start(3s);
    }

private:
    bool open(const QString& address, const QString& key)
    {
        auto stream = std::make_unique<QWebSocket>();
        QNetworkRequest request{QUrl(address)};
        if (!key.isEmpty())
            request.setRawHeader("Authorization", "Token " + key.toUtf8());
        QEventLoop loop;
        connect(stream.get(), &QWebSocket::connected, &loop, &QEventLoop::quit);
        connect(stream.get(), &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        stream->open(request);
        loop.exec();
        if (stream->state() != QAbstractSocket::ConnectedState)
            return false;
        m_streams.push_back(std::move(stream));
        return true;
    }

    std::vector<std::unique_ptr<QWebSocket>> m_streams;
    QTimer m_keepAlive;
};

/// Handshakes with a wrong signature, each followed by pings and never read, many at once, each replaced
/// once it has flooded for a while or the service has let it go.
class BadSignatures : public QObject {
public:
    explicit BadSignatures(const LocalServiceProcess& service)
        : m_handshake(handshake(service, tencentTarget(service, false), {}))
        , m_url(service.url())
        , m_connections(kConnections, {-1, Repeater(clientFrame(0x89, "flood").repeated(1'000))})
    {
        connect(&m_tick, &QTimer::timeout, this, [this] {
            // One connection a tick has flooded long enough.
            Connection& oldest = m_connections[m_handshakes % m_connections.size()];
            ::close(std::exchange(oldest.descriptor, -1));
            for (Connection& connection : m_connections) {
                if (connection.descriptor >= 0 && connection.pings.send(connection.descriptor, kPingsPerTick))
                    continue;
                if (connection.descriptor >= 0)
                    ::close(connection.descriptor);
                connection.descriptor = connectTo(m_url);
                connection.pings.restart();
                ++m_handshakes;
                if (connection.descriptor >= 0)
                    sendOnce(connection.descriptor, m_handshake);
            }
        });
        m_tick.start(kFloodTick);
    }

    ~BadSignatures() override
    {
        double sent = 0;
        for (const Connection& connection : m_connections) {
            sent += connection.pings.megabytesSent();
            ::close(connection.descriptor);
        }
        std::printf("  (%d handshakes, %.1f MB of pings taken)\n", m_handshakes, sent);
    }

    Q_DISABLE_COPY_MOVE(BadSignatures)

private:
    static constexpr int kConnections = 32;
    static constexpr qint64 kPingsPerTick = 64 << 10;

    struct Connection {
        int descriptor;
        Repeater pings;
    };

    const QByteArray m_handshake;
    const QUrl m_url;
    std::vector<Connection> m_connections;
    int m_handshakes = 0;
    QTimer m_tick;
};

/// Heads just within the size allowed, each of thousands of short fields, on a few connections that are
/// each replaced by a new one every tick.
class ManyFields : public QObject {
public:
    explicit ManyFields(const LocalServiceProcess& service)
        : m_head(headOf(service))
        , m_url(service.url())
        , m_descriptors(kConnections, -1)
    {
        connect(&m_tick, &QTimer::timeout, this, [this] {
            for (int& descriptor : m_descriptors) {
                ::close(std::exchange(descriptor, connectTo(m_url)));
                if (descriptor >= 0) {
                    sendOnce(descriptor, m_head);
                    ++m_heads;
                }
            }
        });
        m_tick.start(kFloodTick);
    }

    ~ManyFields() override
    {
        for (const int descriptor : m_descriptors)
            ::close(descriptor);
        std::printf("  (%d heads)\n", m_heads);
    }

    Q_DISABLE_COPY_MOVE(ManyFields)

private:
    static constexpr int kConnections = 8;
    /// Less than the 64 KiB that a head may hold.
    static constexpr qsizetype kHeadSize = 63 << 10;

    static QByteArray headOf(const LocalServiceProcess& service)
    {
        QByteArray head = "GET /app/check HTTP/1.1\r\nHost: " + service.url().authority().toUtf8() + "\r\n";
        for (int field = 0; head.size() < kHeadSize; ++field)
            head += "F" + QByteArray::number(field) + ": a\r\n";
        return head + "\r\n";
    }

    const QByteArray m_head;
    const QUrl m_url;
    std::vector<int> m_descriptors;
    int m_heads = 0;
    QTimer m_tick;
};

/// The whole answer to one request on a connection of its own, which the service closes after it.
QByteArray ask(const LocalServiceProcess& service, const QByteArray& request)
{
    const int descriptor = connectTo(service.url());
    if (descriptor < 0)
        return {};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &kGoodClientPatience, sizeof kGoodClientPatience);
    sendOnce(descriptor, request);
    QByteArray answer;
    std::array<char, 4096> buffer{};
    for (ssize_t received = 0; (received = ::recv(descriptor, buffer.data(), buffer.size(), 0)) > 0;)
        answer.append(buffer.data(), received);
    ::close(descriptor);
    return answer;
}

QByteArray postHead(const LocalServiceProcess& service, const QByteArray& path, const QByteArray& fields,
                    qint64 size)
{
    return "POST " + path + " HTTP/1.1\r\nHost: " + service.url().authority().toUtf8() + "\r\n" + fields
           + "Content-Length: " + QByteArray::number(size) + "\r\n\r\n";
}

/// Signs in by the code that the service prints, once for the whole run; empty if it could not.
QByteArray tokenOf(const LocalServiceProcess& service)
{
    static const QByteArray token = [&service] {
        const QByteArray json = "Content-Type: application/json\r\n";
        const QByteArray email = R"({"email":"flood@example.com"})";
        ask(service, postHead(service, "/auth/email/code", json, email.size()) + email);
        static const QRegularExpression line(R"(Sign-in code for flood@example.com: (\d+)\n)");
        // The service may not have written its line yet.
        QElapsedTimer patience;
        patience.start();
        QString code;
        while (code.isEmpty() && patience.elapsed() < 5000) {
            code = line.match(QString::fromUtf8(service.output())).captured(1);
            if (code.isEmpty())
                std::this_thread::sleep_for(kFloodTick);
        }
        const QByteArray signIn = R"({"email":"flood@example.com","code":")" + code.toUtf8() + "\"}";
        const QByteArray answer =
            ask(service, postHead(service, "/auth/login/email", json, signIn.size()) + signIn);
        const QJsonObject reply =
            QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
        return reply["data"]["token"].toString().toUtf8();
    }();
    return token;
}

/// A long recording's upload: a WAV file of silence in a form, `size` in all.
QByteArray uploadBody(qint64 size)
{
    const QByteArray boundary = kBoundary.toByteArray();
    const QByteArray start = "--" + boundary
                             + "\r\nContent-Disposition: form-data; name=\"qvice_type\"\r\n\r\n16k_en\r\n--"
                             + boundary
                             + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.wav\"\r\n"
                               "Content-Type: audio/wav\r\n\r\n";
    const QByteArray end = "\r\n--" + boundary + "--\r\n";
    // Whole samples, or the file cannot be read; what is over follows the form's end, where it is ignored.
    const qsizetype room = size - start.size() - end.size() - kWavHeaderSize;
    const qsizetype samples = room & ~qsizetype(1);
    QByteArray wav(kWavHeaderSize, 0);
    const auto put = [&wav](qsizetype at, auto value) { qToLittleEndian(value, wav.data() + at); };
    wav.replace(0, 4, "RIFF");
    put(4, quint32(36 + samples));
    wav.replace(8, 8, "WAVEfmt ");
    put(16, quint32(16));
    put(20, quint16(1));
    put(22, quint16(1));
    put(24, quint32(local::kSampleRate));
    put(28, quint32(local::kSampleRate * 2));
    put(32, quint16(2));
    put(34, quint16(16));
    wav.replace(36, 4, "data");
    put(40, quint32(samples));
    return start + wav + QByteArray(samples, 0) + end + QByteArray(room - samples, '\n');
}

QByteArray uploadHead(const LocalServiceProcess& service, qint64 size)
{
    return postHead(service, "/qasr/recognize_long",
                    "Authorization: Bearer " + tokenOf(service)
                        + "\r\nContent-Type: multipart/form-data; boundary=" + kBoundary.toByteArray()
                        + "\r\n",
                    size);
}

/// A request whose body goes from the flood's ticks, as fast as the service takes it or at a rate, until
/// the service answers or closes the connection.
class Request {
public:
    Request(const QUrl& url, QByteArray head, const QByteArray& body, qint64 bytesPerSecond = 0)
        : m_descriptor(connectTo(url))
        , m_bytes(head + body)
        , m_headSize(head.size())
        , m_bytesPerSecond(bytesPerSecond)
        , m_start(std::chrono::steady_clock::now())
    {
    }

    ~Request() { ::close(m_descriptor); }

    Q_DISABLE_COPY_MOVE(Request)

    void tick()
    {
        if (m_descriptor < 0 || m_answeredAfter)
            return;
        const Milliseconds elapsed = std::chrono::steady_clock::now() - m_start;
        const qint64 due = m_bytesPerSecond == 0
                               ? m_bytes.size()
                               : m_headSize + qint64(elapsed.count() * m_bytesPerSecond / 1000);
        while (m_sent < std::min<qint64>(due, m_bytes.size())) {
            const ssize_t sent =
                ::send(m_descriptor, m_bytes.constData() + m_sent,
                       size_t(std::min<qint64>(due, m_bytes.size()) - m_sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            m_sent += sent;
        }
        std::array<char, 4096> buffer{};
        const ssize_t received = ::recv(m_descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0)
            m_answer.append(buffer.data(), received);
        if (m_answer.contains("\r\n\r\n") || received == 0)
            m_answeredAfter = std::chrono::steady_clock::now() - m_start;
    }

    /// 0 while there is none.
    int status() const { return m_answer.split(' ').value(1).toInt(); }
    double seconds() const { return m_answeredAfter.value_or(Milliseconds()).count() / 1000; }

private:
    const int m_descriptor;
    const QByteArray m_bytes;
    const qsizetype m_headSize;
    const qint64 m_bytesPerSecond;
    const std::chrono::steady_clock::time_point m_start;
    qint64 m_sent = 0;
    QByteArray m_answer;
    std::optional<Milliseconds> m_answeredAfter;
};

/// Requests with bodies, each sent from the flood's ticks; on its end, what each was answered and when.
class Bodies : public QObject {
public:
    Bodies()
    {
        connect(&m_tick, &QTimer::timeout, this, [this] {
            for (const auto& request : m_requests)
                request->tick();
        });
        m_tick.start(kFloodTick);
    }

    ~Bodies() override
    {
        QStringList answers;
        for (const auto& request : m_requests)
            answers +=
                request->status()
                    ? QString("%1 after %2 s").arg(request->status()).arg(request->seconds(), 0, 'f', 1)
                    : QString("none yet");
        std::printf("  (answered %s)\n", qPrintable(answers.join(", ")));
    }

    Q_DISABLE_COPY_MOVE(Bodies)

protected:
    void add(std::unique_ptr<Request> request) { m_requests.push_back(std::move(request)); }

private:
    std::vector<std::unique_ptr<Request>> m_requests;
    QTimer m_tick;
};

/// Four callers who are not signed in send bodies of a declared megabyte to the calls open to anyone, as
/// slowly as they may, while one who is signed in uploads beside them.
class SlowStrangers : public Bodies {
public:
    explicit SlowStrangers(const LocalServiceProcess& service)
    {
        static const QByteArray body(kStrangerBodySize, ' ');
        for (const QByteArray path :
             {"/auth/google", "/auth/email/code", "/auth/login/email", "/auth/google"})
            add(std::make_unique<Request>(
                service.url(), postHead(service, path, "Content-Type: application/json\r\n", body.size()),
                body, kStrangerBytesPerSecond));
        static const QByteArray upload = uploadBody(8 << 20);
        add(std::make_unique<Request>(service.url(), uploadHead(service, upload.size()), upload));
    }
};

/// Four uploads of 128 MiB, each slower than the service lets a body arrive.
class SlowUploads : public Bodies {
public:
    explicit SlowUploads(const LocalServiceProcess& service)
    {
        static const QByteArray body = uploadBody(kSlowUploadSize);
        for (int upload = 0; upload < 4; ++upload)
            add(std::make_unique<Request>(service.url(), uploadHead(service, body.size()), body,
                                          kSlowUploadBytesPerSecond));
    }
};

/// Uploads of 127 MiB at once, each as fast as the service takes it.
template <int count>
class LargeUploads : public Bodies {
public:
    explicit LargeUploads(const LocalServiceProcess& service)
    {
        static const QByteArray body = uploadBody(kLargeUploadSize);
        for (int upload = 0; upload < count; ++upload)
            add(std::make_unique<Request>(service.url(), uploadHead(service, body.size()), body));
    }
};

using Flood = std::function<std::unique_ptr<QObject>(const LocalServiceProcess&)>;

/// One whole stream, so that the recogniser keeps its spare decoder for the next: a flood that opens a
/// stream then costs no model of its own.
void warmUp(const LocalServiceProcess& service)
{
    QWebSocket stream;
    QNetworkRequest request(service.url().toString() + "/v1/listen?encoding=linear16&sample_rate=16000");
    request.setRawHeader("Authorization", "Token " + service.variable("NORVI_DEEPGRAM_API_KEY").toUtf8());
    QEventLoop loop;
    QObject::connect(&stream, &QWebSocket::connected, [&] {
        stream.sendBinaryMessage(QByteArray(32000, '\0'));
        stream.sendTextMessage(R"({"type":"CloseStream"})");
    });
    QObject::connect(&stream, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    stream.open(request);
    loop.exec();
}

template <typename T>
Flood flood()
{
    return [](const LocalServiceProcess& service) { return std::make_unique<T>(service); };
}

/// Runs the flood for its length beside the good client, and prints its line.
void measure(const LocalServiceProcess& service, const char* name, const Flood& start,
             Duration length = kFloodLength)
{
    std::printf("%s\n", name);
    const double before = service.memory("Rss");
    double peak = before;
    QTimer sampling;
    QObject::connect(&sampling, &QTimer::timeout, [&] { peak = std::max(peak, service.memory("Rss")); });
    sampling.start(kMemorySampling);

    GoodClient goodClient(service.url());
    std::unique_ptr<QObject> flood = start(service);
    QEventLoop loop;
    QTimer::singleShot(length, &loop, &QEventLoop::quit);
    loop.exec();
    std::vector<double> times = goodClient.stop();
    flood.reset();

    const double worst = times.empty() ? 0 : *std::ranges::max_element(times);
    const auto failed = std::ranges::count(times, std::numeric_limits<double>::infinity());
    std::printf(
        "  memory %.0f MB before, %.0f MB at its peak; good client: %zu requests, %td failed, worst %.1f ms, "
        "median %.2f ms\n",
        before, peak, times.size(), failed, worst, median(times));
}

} // namespace

} // namespace norvi

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const norvi::LocalServiceProcess service;
    if (!service.isRunning()) {
        std::fprintf(stderr, "norvi-local did not start\n");
        return 1;
    }
    norvi::warmUp(service);
    // Before any flood, as a new account's first sign-in writes its presets, which the good client would
    // wait for.
    if (norvi::tokenOf(service).isEmpty()) {
        std::fprintf(stderr, "norvi-local did not sign in\n");
        return 1;
    }
    const std::tuple<const char*, norvi::Flood, norvi::Duration> floods[] = {
        {"A client that never reads, flooding pings", norvi::flood<norvi::PingFlood>(), norvi::kFloodLength},
        {"Handshakes with a wrong signature in a loop, flooding pings", norvi::flood<norvi::BadSignatures>(),
         norvi::kFloodLength},
        {"Heads of thousands of short fields", norvi::flood<norvi::ManyFields>(), norvi::kFloodLength},
        {"Audio far faster than it is recognised", norvi::flood<norvi::AudioFlood>(), norvi::kFloodLength},
        {"Streams held open with KeepAlive up to the cap", norvi::flood<norvi::HeldStreams>(),
         norvi::kFloodLength},
        {"Four strangers' bodies as slow as they may, and an upload beside them",
         norvi::flood<norvi::SlowStrangers>(), norvi::kFloodLength},
        {"Four uploads of 128 MiB, slower than allowed", norvi::flood<norvi::SlowUploads>(),
         norvi::kLongFloodLength},
        {"One upload of 127 MiB", norvi::flood<norvi::LargeUploads<1>>(), norvi::kFloodLength},
        {"Four uploads of 127 MiB at once", norvi::flood<norvi::LargeUploads<4>>(), norvi::kLongFloodLength},
    };
    for (const auto& [name, start, length] : floods)
        norvi::measure(service, name, start, length);
    return 0;
}
