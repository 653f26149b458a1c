/*
 * Encodes single path segments and joins origin, path and query into one checked URL; an unusable
 * input comes back as a failure.
 */
#include "api/Urls.h"

#include "api/APIError.h"

#include <QStringList>

namespace norvi {

Result<QString> pathSegment(const QString& text)
{
    if (text.isEmpty() || text == "." || text == "..")
        return failure(apiError(APIError::invalidURL));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

Result<QUrl> makeUrl(const Result<QUrl>& origin, const QString& path, const QueryItems& query)
{
    if (!origin)
        return origin;
    QStringList items;
    for (const auto& [name, value] : query)
        items.append(name + '=' + QUrl::toPercentEncoding(value));

    // The path "/a" with the pair q, "x y" gives "/a?q=x%20y"; without pairs no "?" is added.
    const QString target = items.isEmpty() ? path : path + '?' + items.join('&');
    const QUrl url(origin->toString() + target, QUrl::StrictMode);
    if (!path.startsWith('/') || !url.isValid())
        return failure(apiError(APIError::invalidURL));
    return url;
}

} // namespace norvi
