#include "local_service/http/Addressing.h"

namespace norvi::local {

namespace {

constexpr qint64 kMaxBodySize = 1 << 20;
constexpr qint64 kMaxUploadSize = 128 << 20;

const QString kOwnHosts[] = {"127.0.0.1", "localhost"};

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

Result<qint64> declaredBodySize(const RequestHead& head, Router::Body body)
{
    if (head.fields.contains("transfer-encoding"))
        return refusal(Status::LengthRequired, "A request body needs a Content-Length.");
    bool isNumber = false;
    const qint64 size = head.fields.value("content-length", "0").toLongLong(&isNumber);
    if (!isNumber || size < 0)
        return refusal(Status::BadRequest, "The Content-Length is not a length.");
    if (size > 0 && !takes(body, head.fields.value("content-type")))
        return refusal(Status::UnsupportedMediaType, body == Router::Body::Form
                                                         ? "This call takes a multipart/form-data body."
                                                         : "This call takes an application/json body.");
    if (const qint64 limit = body == Router::Body::Form ? kMaxUploadSize : kMaxBodySize; size > limit)
        return refusal(Status::PayloadTooLarge,
                       QString("The request is larger than %1 MiB.").arg(limit >> 20));
    return size;
}

} // namespace norvi::local
