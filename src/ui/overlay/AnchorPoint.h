#pragma once

#include <QString>

#include <optional>

namespace norvi {

/// The overlay's six fixed places on the screen.
enum class AnchorPoint { topLeft, topCenter, topRight, bottomLeft, bottomCenter, bottomRight };

/// The stored form, such as "top_left".
QString anchorText(AnchorPoint anchor);
std::optional<AnchorPoint> parseAnchor(const QString& text);
/// Like `parseAnchor`, with the bottom centre for any other text.
AnchorPoint anchorPointFromPosition(const QString& text);

} // namespace norvi
