/*
 * Converts anchors to their stored texts and labels, and stored texts back to anchors, through two
 * tables indexed by the enum's value.
 */
#include "ui/overlay/AnchorPoint.h"

#include <algorithm>
#include <array>

namespace norvi {

namespace {

// Both tables must keep the order of `AnchorPoint`: `bottomCenter` is 4 and finds "bottom_center".
// A changed text would no longer match positions already saved.
constexpr std::array kAnchorTexts{"top_left",    "top_center",    "top_right",
                                  "bottom_left", "bottom_center", "bottom_right"};
constexpr std::array kAnchorLabels{"Top Left",    "Top Center",    "Top Right",
                                   "Bottom Left", "Bottom Center", "Bottom Right"};

} // namespace

QString anchorText(AnchorPoint anchor)
{
    return kAnchorTexts.at(static_cast<size_t>(anchor));
}

QString anchorLabel(AnchorPoint anchor)
{
    return kAnchorLabels.at(static_cast<size_t>(anchor));
}

std::optional<AnchorPoint> parseAnchor(const QString& text)
{
    const auto found = std::find(kAnchorTexts.begin(), kAnchorTexts.end(), text);
    if (found == kAnchorTexts.end())
        return std::nullopt;
    // The offset is the enum's value: "top_right" is found at 2, which is `topRight`.
    return static_cast<AnchorPoint>(found - kAnchorTexts.begin());
}

AnchorPoint anchorPointFromPosition(const QString& text)
{
    return parseAnchor(text).value_or(AnchorPoint::bottomCenter);
}

} // namespace norvi
