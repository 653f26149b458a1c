#pragma once

#include "util/Json.h"

namespace norvi {

/// Reads an XML or binary property list as the JSON value of the same shape. Dates and data become null.
Result<Json> parsePropertyList(const QByteArray& bytes);

bool isArrayOfObjects(const Json& value);

} // namespace norvi
