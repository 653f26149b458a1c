#pragma once

#include <QString>

#include <array>
#include <optional>

namespace norvi {

/// The overlay's six fixed places on the screen.
enum class AnchorPoint { topLeft, topCenter, topRight, bottomLeft, bottomCenter, bottomRight };

inline constexpr std::array kAnchorPoints{AnchorPoint::topLeft,      AnchorPoint::topCenter,
                                          AnchorPoint::topRight,     AnchorPoint::bottomLeft,
                                          AnchorPoint::bottomCenter, AnchorPoint::bottomRight};

/// The stored form, such as "top_left".
QString anchorText(AnchorPoint anchor);
/// For the user, such as "Top Left".
QString anchorLabel(AnchorPoint anchor);
std::optional<AnchorPoint> parseAnchor(const QString& text);
/// Like `parseAnchor`, with the bottom centre for any other text.
AnchorPoint anchorPointFromPosition(const QString& text);

} // namespace norvi
