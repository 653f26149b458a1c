/*
 * Decides whether a request is meant as a WebSocket handshake, and works out the accept value for
 * a valid one. checkHandshake returns at the first rule broken, so a request with several faults
 * is answered for the earliest check only.
 */
#include "local_service/http/WebSocketHandshake.h"

#include "local_service/http/Refusal.h"

#include <QCryptographicHash>

namespace norvi::local {

namespace {

constexpr qsizetype kKeySize = 16;
constexpr auto kKeySuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool hasToken(const RequestHead& head, const QString& field, const QString& token)
{
    return tokensOf(head.fields.value(field)).contains(token, Qt::CaseInsensitive);
}

} // namespace

QStringList tokensOf(const QString& field)
{
    QStringList tokens;
    for (const QString& token : field.split(',')) {
        if (const QString trimmed = token.trimmed(); !trimmed.isEmpty())
            tokens += trimmed;
    }
    return tokens;
}

bool asksForWebSocket(const RequestHead& head)
{
    // One sign is enough, so a request with a key but no Upgrade field still counts and can be
    // refused with a reason.
    return head.fields.contains("upgrade") || hasToken(head, "connection", "upgrade")
           || head.fields.contains("sec-websocket-key") || head.fields.contains("sec-websocket-version");
}

Result<QByteArray> checkHandshake(const RequestHead& head)
{
    const auto badRequest = [](const QString& message) { return refusal(Status::BadRequest, message); };
    if (head.method != "GET")
        return badRequest("A WebSocket handshake is a GET request.");
    if (head.version != "1.1")
        return badRequest("A WebSocket handshake needs HTTP/1.1.");
    if (!hasToken(head, "upgrade", "websocket"))
        return badRequest("A WebSocket handshake needs Upgrade: websocket.");
    if (!hasToken(head, "connection", "upgrade"))
        return badRequest("A WebSocket handshake needs Connection: Upgrade.");
    // Two keys would have been joined by a comma, which base64 does not hold.
    const QByteArray key = head.fields.value("sec-websocket-key").toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    // 16 bytes take 24 base64 characters with padding. Comparing the length as well refuses a key
    // whose padding was left off, which can still decode to 16 bytes.
    if (!decoded || decoded.decoded.size() != kKeySize
        || key.size() != QByteArray(kKeySize, '\0').toBase64().size())
        return badRequest("A WebSocket handshake needs one Sec-WebSocket-Key, of 16 bytes in base64.");
    if (head.fields.value("sec-websocket-version") != "13")
        return refusal(Status::UpgradeRequired, "This service speaks version 13 of the WebSocket protocol.");
    // The hash covers the key's base64 text as it was sent, not the 16 decoded bytes; a client
    // computes the same and compares.
    return QCryptographicHash::hash(key + kKeySuffix, QCryptographicHash::Sha1).toBase64();
}

} // namespace norvi::local
