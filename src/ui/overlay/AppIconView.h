/*
 * Declares a Qt Quick item that holds an icon and paints itself through `QPainter`.
 */
#pragma once

#include <QIcon>
#include <QQuickPaintedItem>

namespace norvi {

/// An application's icon, with rounded corners.
class AppIconView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)

public:
    explicit AppIconView(QQuickItem* parent = nullptr);

    // Returning by value is cheap, as `QIcon` is implicitly shared.
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);

    void paint(QPainter* painter) override;

private:
    QIcon m_icon;
};

} // namespace norvi
