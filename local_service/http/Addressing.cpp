#include "local_service/http/Addressing.h"

#include <QRegularExpression>

namespace norvi::local {

namespace {

constexpr qint64 kMaxPublicBodySize = 16 << 10;
constexpr qint64 kMaxBodySize = 1 << 20;
constexpr qint64 kMaxUploadSize = 128 << 20;

const QString kOwnHosts[] = {"127.0.0.1", "localhost"};

/// Digits alone, with no sign, space or separator; a length sent twice must be the same both times.
std::optional<qint64> lengthOf(const QString& field)
{
    static const QRegularExpression digits(R"(\A[0-9]{1,18}\z)");
    const QStringList lengths = field.split(", ");
    if (!std::ranges::all_of(lengths, [&](const QString& length) {
            return length == lengths.front() && digits.match(length).hasMatch();
        }))
        return std::nullopt;
    return lengths.front().toLongLong();
}

} // namespace

Result<> checkAddressing(const RequestHead& head, quint16 port)
{
    const QString host = head.fields.value("host").toLower();
    if (host.isEmpty())
        return refusal(Status::BadRequest, "A request needs a Host.");
    const QString suffix = ':' + QString::number(port);
    const auto isOwn = [&](const QString& prefix, const QString& value) {
        return std::ranges::any_of(kOwnHosts,
                                   [&](const QString& own) { return value == prefix + own + suffix; });
    };
    if (!isOwn("", host))
        return refusal(Status::MisdirectedRequest, "This service answers for its own address only.");
    // A browser names the page that a request comes from; only the service's own pages may call it.
    if (head.fields.contains("origin") && !isOwn("http://", head.fields.value("origin").toLower()))
        return refusal(Status::Forbidden, "This service takes calls from its own pages only.");
    return {};
}

Result<qint64> declaredBodySize(const RequestHead& head, const Router::Admission& admission)
{
    const Router::Body body = admission.body;
    if (head.fields.contains("transfer-encoding"))
        return refusal(Status::LengthRequired, "A request body needs a Content-Length.");
    const std::optional<qint64> length = lengthOf(head.fields.value("content-length", "0"));
    if (!length)
        return refusal(Status::BadRequest, "The Content-Length is not a length.");
    const qint64 size = *length;
    if (size > 0 && !takes(body, head.fields.value("content-type")))
        return refusal(Status::UnsupportedMediaType, body == Router::Body::Form
                                                         ? "This call takes a multipart/form-data body."
                                                         : "This call takes an application/json body.");
    if (admission.isPublic && size > kMaxPublicBodySize)
        return refusal(Status::PayloadTooLarge,
                       QString("The request is larger than %1 KiB.").arg(kMaxPublicBodySize >> 10));
    if (const qint64 limit = body == Router::Body::Form ? kMaxUploadSize : kMaxBodySize; size > limit)
        return refusal(Status::PayloadTooLarge,
                       QString("The request is larger than %1 MiB.").arg(limit >> 20));
    return size;
}

} // namespace norvi::local
