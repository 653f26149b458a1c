#pragma once

#include <QString>

namespace norvi {

inline constexpr auto kProductName = "Norvi";
/// The name of the desktop entry, and so Norvi's own application identifier.
inline constexpr auto kApplicationId = "norvi";

// The cloud service knows its clients and their engine by these names, whatever they run on.
inline constexpr auto kOsType = "macos";
inline constexpr auto kEngineName = "SenseVoice";

QString productVersion();

} // namespace norvi
