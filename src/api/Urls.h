#pragma once

#include "util/Error.h"

#include <QUrl>

#include <utility>
#include <vector>

namespace norvi {

using QueryItems = std::vector<std::pair<QString, QString>>;

/// Percent-encodes a text so that it is exactly one segment of a path. The empty text, "." and ".." cannot
/// be that, and give `APIError::invalidURL`.
Result<QString> pathSegment(const QString& text);

/// `path` is already encoded; the query's values are not, and keep their order.
Result<QUrl> makeUrl(const Result<QUrl>& origin, const QString& path, const QueryItems& query = {});

} // namespace norvi
