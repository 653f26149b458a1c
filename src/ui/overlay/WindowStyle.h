#pragma once

#include "util/Clock.h"

#include <QColor>
#include <QSizeF>

namespace norvi {

inline constexpr int kBlankLiveWidth = 86;
inline constexpr int kFullWidth = 216;

/// The size class of the overlay.
struct WindowSize {
    enum Kind { liveRecording, small, large, longRecording };

    Kind kind = small;
    /// Of a live size only.
    int width = 0;

    QString toString() const;
    bool operator==(const WindowSize&) const = default;
};

/// The one look of a size.
struct WindowStyle {
    QSizeF size;
    qreal cornerRadius = 0;
    QColor backgroundColor;
    qreal alphaValue = 1;
    /// Of the resize that brings this size in.
    Duration animationDuration = 0ms;
    /// Whether there is an inner view; the other two say which.
    bool showCustomView = false;
    bool isLongRecordingMode = false;
    bool isLiveRecordingMode = false;
};

WindowStyle styleOf(WindowSize size);

} // namespace norvi
