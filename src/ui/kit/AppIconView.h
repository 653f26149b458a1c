#pragma once

#include <QIcon>
#include <QQuickPaintedItem>

namespace norvi {

/// An application's icon, with rounded corners.
class AppIconView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// A QIcon, which QML has no type for.
    Q_PROPERTY(QVariant icon READ icon WRITE setIcon)

public:
    explicit AppIconView(QQuickItem* parent = nullptr);

    QVariant icon() const { return m_icon; }
    void setIcon(const QVariant& icon);

    void paint(QPainter* painter) override;

private:
    QIcon m_icon;
};

} // namespace norvi
