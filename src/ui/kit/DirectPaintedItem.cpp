#include "ui/kit/DirectPaintedItem.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace norvi {

namespace {

class PaintingNode final : public QSGRenderNode {
public:
    explicit PaintingNode(QQuickWindow* window)
        : m_window(window)
    {
    }

    void set(QRectF bounds, DirectPaintedItem::Painting painting)
    {
        m_bounds = bounds;
        m_painting = std::move(painting);
        markDirty(DirtyMaterial);
    }

    void render(const RenderState* state) override
    {
        // Only the software renderer, which is the one that Norvi uses, paints with a QPainter.
        QSGRendererInterface* renderer = m_window->rendererInterface();
        auto* painter =
            static_cast<QPainter*>(renderer->getResource(m_window, QSGRendererInterface::PainterResource));
        // The clip is what of the window the node may paint: its bounds, less what clipping items cut away.
        // Once they cut away all of it, the clip is empty and nothing may be painted: the renderer counts the
        // node as covering nothing, and would never paint over it again.
        const QRegion* clip = state->clipRegion();
        if (!painter || !m_painting || !clip || clip->isEmpty())
            return;
        painter->setClipRegion(*clip, Qt::ReplaceClip); // before the transform, which would move it
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        m_painting(*painter);
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow* m_window;
    QRectF m_bounds;
    DirectPaintedItem::Painting m_painting;
};

} // namespace

DirectPaintedItem::DirectPaintedItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGNode* DirectPaintedItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    if (width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    auto* paintingNode = node ? static_cast<PaintingNode*>(node) : new PaintingNode(window());
    paintingNode->set(boundingRect(), painting());
    return paintingNode;
}

} // namespace norvi
