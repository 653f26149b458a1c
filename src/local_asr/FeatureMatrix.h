#pragma once

#include <QString>

#include <span>
#include <vector>

namespace norvi {

/// Frames of equal width, one after another.
struct FeatureMatrix {
    size_t width = 0;
    std::vector<float> values;

    size_t frameCount() const { return width ? values.size() / width : 0; }
    std::span<const float> frame(size_t index) const
    {
        return std::span(values).subspan(index * width, width);
    }
    std::span<float> frame(size_t index) { return std::span(values).subspan(index * width, width); }

    /// "[frames, width]", for the log.
    QString shape() const { return QString("[%1, %2]").arg(frameCount()).arg(width); }
};

} // namespace norvi
