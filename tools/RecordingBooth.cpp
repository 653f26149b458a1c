/*
 * Builds the booth with its audio inputs started, and reads a recording's length from the
 * arguments.
 */
#include "tools/RecordingBooth.h"

namespace norvi::dev {

RecordingBooth::RecordingBooth()
{
    waitFor([this](std::function<void()> ready) { services.audioInputs.start(std::move(ready)); });
}

std::optional<std::chrono::seconds> RecordingBooth::lengthFrom(const QStringList& arguments)
{
    // Text that is no number gives 0, which is refused.
    const std::chrono::seconds length(arguments.value(0).toInt());
    return arguments.size() == 1 && length > 0s ? std::optional(length) : std::nullopt;
}

} // namespace norvi::dev
