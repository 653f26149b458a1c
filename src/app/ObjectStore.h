#pragma once

#include "util/Error.h"

namespace norvi {

/// Makes sure that the store at `path` exists with its one table, `Item`. A damaged one is set aside.
Result<> prepareObjectStore(const QString& path);

} // namespace norvi
