/*
 * Declares the codes of local recognition errors, their common domain and the function that builds
 * such an error.
 */
#pragma once

#include "util/Error.h"

namespace norvi {

inline constexpr auto kLocalASRErrorDomain = "LocalASRError";

enum class LocalASRError { audioPreprocessingFailed, inferenceFailed, unknownError, modelNotAvailable };

/// `detail` ends the description.
Error localASRError(LocalASRError code, const QString& detail = {});

} // namespace norvi
