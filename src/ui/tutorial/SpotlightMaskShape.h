/*
 * Declares the veil as an item and its outline as a static function, which TutorialMVPManager
 * calls without an item to shape the tutorial window's mask.
 */
#pragma once

#include <QPainterPath>
#include <QQuickPaintedItem>

namespace norvi {

/// A black veil with a rounded hole around `spotlightFrame`.
class SpotlightMaskShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF spotlightFrame MEMBER m_spotlightFrame NOTIFY frameChanged)
    Q_PROPERTY(qreal margin MEMBER kMargin CONSTANT)
    Q_PROPERTY(qreal cornerRadius MEMBER kCornerRadius CONSTANT)

public:
    static QPainterPath path(const QRectF& bounds, const QRectF& spotlightFrame);

    explicit SpotlightMaskShape(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void frameChanged();

private:
    // QML reads both numbers through the constant properties above, so it needs no copy.
    static constexpr qreal kMargin = 12;
    static constexpr qreal kCornerRadius = 15;

    QRectF m_spotlightFrame;
};

} // namespace norvi
