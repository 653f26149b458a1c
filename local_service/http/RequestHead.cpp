#include "local_service/http/RequestHead.h"

#include <QRegularExpression>
#include <QUrl>

namespace norvi::local {

namespace {

QMap<QString, QString> parseQuery(const QByteArray& query)
{
    QMap<QString, QString> items;
    for (const QByteArray& item : query.split('&')) {
        if (const qsizetype equals = item.indexOf('='); equals > 0)
            items.insert(QUrl::fromPercentEncoding(item.first(equals)),
                         QUrl::fromPercentEncoding(item.sliced(equals + 1)));
    }
    return items;
}

} // namespace

std::optional<RequestHead> RequestHead::parse(const QByteArray& bytes)
{
    static const QRegularExpression requestLine(R"(\A([A-Z]+) (/[^\s?]*)(?:\?(\S*))? HTTP/(1\.[01])\z)");
    static const QRegularExpression fieldLine(R"(\A([-\w!#$%&'*+.^`|~]+):([^\r\n\0]*)\z)");

    QStringList lines = QString::fromLatin1(bytes).split("\r\n");
    const QRegularExpressionMatch request = requestLine.match(lines.takeFirst());
    if (!request.hasMatch())
        return std::nullopt;

    RequestHead head{request.captured(1), request.captured(4), request.captured(2),
                     parseQuery(request.captured(3).toLatin1())};
    for (const QString& line : lines) {
        const QRegularExpressionMatch field = fieldLine.match(line);
        if (!field.hasMatch())
            return std::nullopt;
        QString& value = head.fields[field.captured(1).toLower()];
        value += (value.isEmpty() ? "" : ", ") + field.captured(2).trimmed();
    }
    return head;
}

} // namespace norvi::local
