#pragma once

#include "util/Error.h"

namespace norvi {

/// The seconds of audio in the bytes of a file. Only one that does not declare its length is decoded.
Result<double> audioDuration(const QByteArray& audioData);

} // namespace norvi
