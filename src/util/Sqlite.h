#pragma once

#include "util/Error.h"

#include <functional>

namespace norvi {

/// Codes in it are SQLite's own, as `QSqlError::nativeErrorCode` gives them.
inline constexpr auto kSqliteErrorDomain = "SQLiteErrorDomain";

/// Calls `open`, which opens the SQLite file at `path` and sets it up, once the file exists: SQLite would
/// create it for everyone to read. Where `open` finds the file damaged, the file is set aside and `open` is
/// called again on a new one. `name`, such as "The database", begins the line that logs it.
Result<> openSqliteFile(const QString& path, const QString& name, const std::function<Result<>()>& open);

} // namespace norvi
