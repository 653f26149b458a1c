#pragma once

#include <QString>

#include <optional>

namespace norvi::FileUtils {

/// The folder that holds recordings; created on demand.
QString recordingsDirectory();
/// The newest ".m4a" file in it.
std::optional<QString> getLatestAudioFile();

} // namespace norvi::FileUtils
