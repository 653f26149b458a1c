#pragma once

#include <QString>

#include <optional>

namespace norvi {

struct AudioInputDevice {
    /// An unsigned 32-bit number in decimal, the same at every start.
    QString id;
    QString name;
    bool isBuiltIn = false;
    /// As it was when the list was read.
    bool isDefault = false;
    bool isActive = true;

    bool operator==(const AudioInputDevice&) const = default;
};

struct InputDeviceSelection {
    std::optional<AudioInputDevice> device;
    bool didChangeSelection = false;
    /// For the user and the log.
    std::optional<QString> message;
};

} // namespace norvi
