#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace norvi {

/// An item that paints straight into its window, as the window is drawn. Unlike QQuickPaintedItem it keeps no
/// image of its area (which Qt Quick's software renderer holds twice), so a drawing of a few strokes costs
/// what its strokes cost.
class DirectPaintedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit DirectPaintedItem(QQuickItem* parent = nullptr);

    /// Draws in the item's own coordinates, on each frame that redraws it. It is taken anew after update(),
    /// and keeps copies of what it needs, since the window may be drawn on another thread.
    using Painting = std::function<void(QPainter&)>;

protected:
    virtual Painting painting() const = 0;

    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
};

} // namespace norvi
