#pragma once

#include <QString>

namespace norvi {

inline constexpr auto kProductName = "Norvi";
/// The name of the desktop entry, and so Norvi's own application identifier.
inline constexpr auto kApplicationId = "norvi";
/// By this variable norvi-local tells its command how to start it again. For `QProcess::splitCommand`.
inline constexpr auto kLauncherVariable = "NORVI_LAUNCHER";

// The cloud service knows its clients and their engine by these names, whatever they run on.
inline constexpr auto kOsType = "macos";
inline constexpr auto kEngineName = "SenseVoice";

QString productVersion();

} // namespace norvi
