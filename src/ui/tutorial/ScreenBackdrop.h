#pragma once

#include <QImage>
#include <QQuickPaintedItem>

namespace norvi {

/// Shows a picture of the desktop, for a window that cannot be seen through.
class ScreenBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant picture MEMBER m_picture NOTIFY pictureChanged)

public:
    explicit ScreenBackdrop(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void pictureChanged();

private:
    QVariant m_picture; // a QImage, which QML has no type for
};

} // namespace norvi
