#pragma once

#include "util/Clock.h"

#include <QPropertyAnimation>
#include <QQuickWindow>

namespace norvi {

class ViewLoader;

/// How a change is animated. The default is no animation.
struct Motion {
    Duration duration = 0ms;
    QEasingCurve::Type easing = QEasingCurve::OutQuad;
};

/// A rounded window above all others and on every virtual desktop, which the window manager never sees: it
/// takes neither the focus nor a click, and has no taskbar entry. Where there is a compositor, the window
/// reaches `kShadowMargin` beyond its frame on each side, for the shadow that its view draws there.
class FloatingOverlayPanel : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF frame READ frame WRITE moveTo)
    Q_PROPERTY(qreal cornerRadius MEMBER m_cornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin NOTIFY shadowMarginChanged)

public:
    static constexpr qreal kShadowMargin = 16;

    /// Loads one of this module's windows.
    static std::unique_ptr<FloatingOverlayPanel> create(ViewLoader& views, const QString& name,
                                                        const QVariantMap& properties);

    FloatingOverlayPanel();

    /// Of what is drawn, without the shadow. Stays valid while the panel is hidden.
    QRectF frame() const { return m_frame; }
    /// Where the frame will be once it has stopped moving.
    QRectF targetFrame() const;

    // Each replaces a running animation of the same value.
    void setFrame(const QRectF& frame, Motion motion = {});
    void setCornerRadius(qreal radius, Motion motion = {});
    void setAlpha(qreal alpha, Motion motion = {});
    /// Without a compositor the shadow's translucent pixels would be black, so there is none.
    void setShadowed(bool isShadowed);
    bool isShadowed() const { return m_shadowMargin > 0; }
    qreal shadowMargin() const { return m_shadowMargin; }

    void orderFront();

signals:
    void cornerRadiusChanged();
    void shadowMarginChanged();

private:
    void moveTo(const QRectF& frame);
    void updateShape();

    QRectF m_frame;
    qreal m_cornerRadius = 0;
    qreal m_shadowMargin = 0;
    QPropertyAnimation m_frameAnimation{this, "frame"};
    QPropertyAnimation m_radiusAnimation{this, "cornerRadius"};
    QPropertyAnimation m_alphaAnimation{this, "opacity"};
};

} // namespace norvi
