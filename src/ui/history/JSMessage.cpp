/*
 * Converts between the JSON that the pages post and JSMessage, maps handler names to message
 * types, and decodes file contents. The enumeration is the single source of the names, read
 * through Qt's meta-object system.
 */
#include "ui/history/JSMessage.h"

#include <QMetaEnum>

namespace norvi {

namespace {

constexpr QLatin1StringView kDataUrlMarker("base64,");

} // namespace

QStringList messageNames()
{
    const QMetaEnum types = QMetaEnum::fromType<JSMessageType>();
    QStringList names;
    for (int index = 0; index < types.keyCount(); ++index)
        names << types.key(index);
    return names;
}

std::optional<JSMessageType> messageTypeNamed(const QString& name)
{
    // The position in the list serves as the enumerator's value: "copyText" is at index 2 and has
    // the value 2. This holds only while the enumerators count up from 0 without explicit values.
    const qsizetype index = messageNames().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(JSMessageType(index));
}

std::optional<QByteArray> decodeFileData(QStringView data)
{
    // Drops a data URL's header: "data:audio/mp4;base64,QUJD" leaves "QUJD". Bare Base64 has no
    // marker and is kept whole.
    if (const qsizetype marker = data.indexOf(kDataUrlMarker); marker >= 0)
        data = data.sliced(marker + kDataUrlMarker.size());
    const auto decoded =
        QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Qt accepts missing padding, hence the separate test of the length: 3 characters are refused,
    // 4 can pass.
    if (!decoded || data.size() % 4 != 0)
        return std::nullopt;
    return *decoded;
}

void from_json(const Json& object, JSMessage& message)
{
    message = {
        .type = optionalField<QString>(object, "type"),
        .sessionId = optionalField<QString>(object, "sessionId"),
        .text = optionalField<QString>(object, "text"),
        .apiPath = optionalField<QString>(object, "apiPath"),
        .fileName = optionalField<QString>(object, "fileName"),
        .fileType = optionalField<QString>(object, "fileType"),
        .fileSize = optionalField<qint64>(object, "fileSize"),
        .fileData = optionalField<QString>(object, "fileData"),
    };
}

void to_json(Json& object, const JSMessage& message)
{
    // Starts as an object, so that a message without fields gives an empty object and not null.
    object = Json::object();
    setIfPresent(object, "type", message.type);
    setIfPresent(object, "sessionId", message.sessionId);
    setIfPresent(object, "text", message.text);
    setIfPresent(object, "apiPath", message.apiPath);
    setIfPresent(object, "fileName", message.fileName);
    setIfPresent(object, "fileType", message.fileType);
    setIfPresent(object, "fileSize", message.fileSize);
    setIfPresent(object, "fileData", message.fileData);
}

} // namespace norvi
