/*
 * Gives each size class its text name and its look. The small one is a bare bar; the other three
 * share a look and differ in width, resize time and the flags for the inner view.
 */
#include "ui/overlay/WindowStyle.h"

#include "ui/kit/NorviTheme.h"

#include <array>

namespace norvi {

QString WindowSize::toString() const
{
    // Indexed by `kind`, so the names keep the enum's order.
    constexpr std::array kNames{"liveRecording", "small", "large", "longRecording"};
    return kNames.at(kind) + (kind == liveRecording ? QString("(width: %1)").arg(width) : QString());
}

WindowStyle styleOf(WindowSize size)
{
    if (size.kind == WindowSize::small) {
        return {.size = {30, 6},
                .cornerRadius = 3,
                .backgroundColor = Qt::black,
                .alphaValue = 0.3,
                .animationDuration = 300ms};
    }
    const bool isLive = size.kind == WindowSize::liveRecording;
    // A live width has a floor: 40 becomes 86, while 150 stays. Other kinds ignore `width`.
    return {.size = QSizeF(isLive ? std::max(size.width, kBlankLiveWidth) : kFullWidth, 32),
            .cornerRadius = 16,
            .backgroundColor = NorviTheme::background,
            .alphaValue = 0.92,
            .animationDuration = isLive ? 220ms : 250ms,
            .showCustomView = true,
            .isLongRecordingMode = size.kind == WindowSize::longRecording,
            .isLiveRecordingMode = isLive};
}

} // namespace norvi
