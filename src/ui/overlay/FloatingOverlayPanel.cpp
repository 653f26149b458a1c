/*
 * Gives the overlay's windows their flags, geometry, rounded shape and animated changes. The
 * setters for frame, radius and opacity go through `animate`, which writes Qt properties; writing
 * `frame` ends in `moveTo`, where the logical frame becomes window geometry. The shadow margin
 * lies between those two rectangles, and the mask is cut again whenever the frame, the radius or
 * the margin changes.
 */
#include "ui/overlay/FloatingOverlayPanel.h"

#include "ui/kit/ViewLoader.h"

#include <QPainterPath>

namespace norvi {

namespace {

// No start value is set, so a replaced animation continues from wherever the property stands now,
// without a jump.
void animate(QPropertyAnimation& animation, const QVariant& value, Motion motion)
{
    animation.stop();
    // Takes effect before the call returns, so callers may read the new frame right after.
    if (motion.duration == 0ms) {
        animation.targetObject()->setProperty(animation.propertyName(), value);
        return;
    }
    animation.setEndValue(value);
    animation.setDuration(static_cast<int>(motion.duration.count()));
    animation.setEasingCurve(motion.easing);
    animation.start();
}

} // namespace

std::unique_ptr<FloatingOverlayPanel> FloatingOverlayPanel::create(ViewLoader& views, const QString& name,
                                                                   const QVariantMap& properties)
{
    QQuickWindow* window = views.createWindow("Norvi.Overlay/" + name, properties).release();
    return std::unique_ptr<FloatingOverlayPanel>(qobject_cast<FloatingOverlayPanel*>(window));
}

FloatingOverlayPanel::FloatingOverlayPanel()
{
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint
             | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);
    connect(this, &FloatingOverlayPanel::cornerRadiusChanged, this, &FloatingOverlayPanel::updateShape);
}

QRectF FloatingOverlayPanel::targetFrame() const
{
    // `m_frame` is an intermediate step while the animation runs, so the end value counts until
    // then.
    const bool isMoving = m_frameAnimation.state() == QAbstractAnimation::Running;
    return isMoving ? m_frameAnimation.endValue().toRectF() : m_frame;
}

void FloatingOverlayPanel::setFrame(const QRectF& frame, Motion motion)
{
    animate(m_frameAnimation, frame, motion);
}

void FloatingOverlayPanel::setCornerRadius(qreal radius, Motion motion)
{
    animate(m_radiusAnimation, radius, motion);
}

void FloatingOverlayPanel::setAlpha(qreal alpha, Motion motion)
{
    animate(m_alphaAnimation, alpha, motion);
}

void FloatingOverlayPanel::setShadowed(bool isShadowed)
{
    const qreal margin = isShadowed ? kShadowMargin : 0;
    if (std::exchange(m_shadowMargin, margin) == margin)
        return;
    // The frame stays the same, but the window around it must grow or shrink by the margin.
    moveTo(m_frame);
    emit shadowMarginChanged();
}

void FloatingOverlayPanel::orderFront()
{
    setVisible(true);
    raise();
}

void FloatingOverlayPanel::moveTo(const QRectF& frame)
{
    m_frame = frame;
    const qreal margin = m_shadowMargin;
    // With a margin of 16, a 100 by 40 frame gets a 132 by 72 window.
    setGeometry(frame.adjusted(-margin, -margin, margin, margin).toRect());
    updateShape();
}

// Without a compositor the transparent corners would be black, so they are cut off: a little outside the
// drawn curve, whose smoothed edge then survives where there is one. A compositor blends the corners and the
// shadow, and needs no shape.
void FloatingOverlayPanel::updateShape()
{
    if (isShadowed())
        return setMask({});
    // The margin is 0 here, so the frame's size is the window's and the outline starts at the
    // window's origin.
    const QRect bounds({}, m_frame.toRect().size());
    QPainterPath outline;
    outline.addRoundedRect(QRectF(bounds).adjusted(-0.5, -0.5, 0.5, 0.5), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()) & bounds);
}

} // namespace norvi
