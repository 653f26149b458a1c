#include "local_service/http/Form.h"

#include <QRegularExpression>

namespace norvi::local {

namespace {

constexpr QByteArrayView kEndOfHeader = "\r\n\r\n";

} // namespace

Result<Form> Form::of(const Call& call)
{
    static const QRegularExpression boundaryPattern(R"(^multipart/form-data;.*\bboundary="?([^";]+))");
    static const QRegularExpression namePattern(R"re(; *name="([^"]*)")re");
    const auto malformed = refusal(Status::BadRequest, "The upload is not a complete multipart form.");

    const QByteArray boundary = boundaryPattern.match(call.contentType).captured(1).toUtf8();
    const QByteArray delimiter = "\r\n--" + boundary;
    const QByteArray& body = call.body;
    if (boundary.isEmpty() || !body.startsWith("--" + boundary))
        return malformed;

    Form form;
    for (qsizetype start = boundary.size() + 2; body.mid(start, 2) != "--";) {
        const qsizetype end = body.indexOf(delimiter, start);
        const QByteArrayView part = QByteArrayView(body).sliced(start, std::max(end, start) - start);
        const qsizetype headerSize = part.indexOf(kEndOfHeader);
        if (headerSize < 0)
            return malformed;
        form.m_parts.insert(namePattern.match(QString::fromUtf8(part.first(headerSize))).captured(1),
                            part.sliced(headerSize + kEndOfHeader.size()).toByteArray());
        start = end + delimiter.size();
    }
    if (form.file().isEmpty())
        return refusal(Status::BadRequest, "The upload holds no audio file.");
    return form;
}

} // namespace norvi::local
