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
/// takes neither the focus nor a click, and has no taskbar entry.
class FloatingOverlayPanel : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF frame READ frame WRITE moveTo)
    Q_PROPERTY(qreal cornerRadius MEMBER m_cornerRadius NOTIFY cornerRadiusChanged)

public:
    /// Loads one of this module's windows.
    static std::unique_ptr<FloatingOverlayPanel> create(ViewLoader& views, const QString& name,
                                                        const QVariantMap& properties);

    FloatingOverlayPanel();

    /// Stays valid while the panel is hidden.
    QRectF frame() const { return m_frame; }
    /// Where the frame will be once it has stopped moving.
    QRectF targetFrame() const;

    // Each replaces a running animation of the same value.
    void setFrame(const QRectF& frame, Motion motion = {});
    void setCornerRadius(qreal radius, Motion motion = {});
    void setAlpha(qreal alpha, Motion motion = {});

    void orderFront();

signals:
    void cornerRadiusChanged();

private:
    void moveTo(const QRectF& frame);
    void updateShape();

    QRectF m_frame;
    qreal m_cornerRadius = 0;
    QPropertyAnimation m_frameAnimation{this, "frame"};
    QPropertyAnimation m_radiusAnimation{this, "cornerRadius"};
    QPropertyAnimation m_alphaAnimation{this, "opacity"};
};

} // namespace norvi
