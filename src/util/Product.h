#pragma once

#include <QString>

namespace norvi {

inline constexpr auto kProductName = "Norvi";
/// The name of the desktop entry and of the AppStream component, and so Norvi's own application identifier.
/// packaging/ reads it from this line.
inline constexpr auto kApplicationId = "io.norvi.norvi";
/// By this variable norvi-local tells its command how to start it again. For `QProcess::splitCommand`.
inline constexpr auto kLauncherVariable = "NORVI_LAUNCHER";

// The cloud service knows its clients and their engine by these names, whatever they run on.
inline constexpr auto kOsType = "macos";
inline constexpr auto kEngineName = "SenseVoice";

QString productVersion();

} // namespace norvi
