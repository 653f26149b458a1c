#include "local_service/http/Form.h"

#include <QRegularExpression>

namespace norvi::local {

namespace {

constexpr QByteArrayView kEndOfHeader = "\r\n\r\n";

} // namespace

Result<Form> Form::of(const Call& call)
{
    return of(call.contentType, call.body);
}

Result<Form> Form::of(const QByteArray& contentType, const QByteArray& body)
{
    static const QRegularExpression boundaryPattern(R"(^multipart/form-data;.*\bboundary="?([^";]+))");
    static const QRegularExpression namePattern(R"re(; *name="([^"]*)")re");
    const auto malformed = refusal(Status::BadRequest, "The upload is not a complete multipart form.");

    const QByteArray boundary = boundaryPattern.match(contentType).captured(1).toUtf8();
    const QByteArray delimiter = "\r\n--" + boundary;
    if (boundary.isEmpty() || !body.startsWith("--" + boundary))
        return malformed;

    Form form;
    form.m_body = body;
    for (qsizetype start = boundary.size() + 2; body.mid(start, 2) != "--";) {
        const qsizetype end = body.indexOf(delimiter, start);
        const QByteArrayView part = QByteArrayView(body).sliced(start, std::max(end, start) - start);
        const qsizetype headerSize = part.indexOf(kEndOfHeader);
        if (headerSize < 0)
            return malformed;
        const QByteArrayView content = part.sliced(headerSize + kEndOfHeader.size());
        form.m_parts.insert(namePattern.match(QString::fromUtf8(part.first(headerSize))).captured(1),
                            QByteArray::fromRawData(content.data(), content.size()));
        start = end + delimiter.size();
    }
    if (form.file().isEmpty())
        return refusal(Status::BadRequest, "The upload holds no audio file.");
    return form;
}

} // namespace norvi::local
