#include "local_service/http/RequestHead.h"

#include <QRegularExpression>
#include <QUrl>

namespace norvi::local {

namespace {

/// The longest method of a route, and then some.
constexpr qsizetype kMaxMethodSize = 16;

/// Only spaces and tabs surround a field's value; any other control character is left for the check of
/// the value to find.
QString withoutSpaceAround(const QString& value)
{
    qsizetype start = 0;
    qsizetype end = value.size();
    const auto isSpace = [&](qsizetype index) { return value[index] == ' ' || value[index] == '\t'; };
    while (start < end && isSpace(start))
        ++start;
    while (end > start && isSpace(end - 1))
        --end;
    return value.sliced(start, end - start);
}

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
        value += (value.isEmpty() ? "" : ", ") + withoutSpaceAround(field.captured(2));
    }
    return head;
}

bool RequestHead::cannotBegin(QByteArrayView start)
{
    const qsizetype space = start.indexOf(' ');
    const QByteArrayView method = start.first(space < 0 ? std::min(start.size(), kMaxMethodSize + 1) : space);
    const bool isMethod =
        (space != 0 && method.size() <= kMaxMethodSize
         && std::ranges::all_of(method, [](char letter) { return letter >= 'A' && letter <= 'Z'; }));
    if (!isMethod)
        return true;
    for (qsizetype end = start.indexOf('\n'); end >= 0; end = start.indexOf('\n', end + 1)) {
        if (end == 0 || start[end - 1] != '\r')
            return true;
    }
    return false;
}

} // namespace norvi::local
