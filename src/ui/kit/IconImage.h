#pragma once

#include <QQuickPaintedItem>

namespace norvi {

/// Draws a QIcon, such as another application's.
class IconImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant icon MEMBER m_icon NOTIFY iconChanged)

public:
    explicit IconImage(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void iconChanged();

private:
    QVariant m_icon;
};

} // namespace norvi
