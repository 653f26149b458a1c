#pragma once

#include "ui/kit/DirectPaintedItem.h"

#include <QIcon>
#include <QImage>

namespace norvi {

/// An application's icon, with rounded corners.
class AppIconView : public norvi::DirectPaintedItem { // qualified, for the QML type registrar
    Q_OBJECT
    QML_ELEMENT
    /// A QIcon, which QML has no type for, or a QImage. An image is drawn as it is: each QIcon made anew
    /// would be another entry in Qt's pixmap cache.
    Q_PROPERTY(QVariant icon READ icon WRITE setIcon)

public:
    explicit AppIconView(QQuickItem* parent = nullptr);

    QVariant icon() const { return m_image.isNull() ? QVariant(m_icon) : QVariant(m_image); }
    void setIcon(const QVariant& icon);

protected:
    Painting painting() const override;

private:
    QIcon m_icon;
    QImage m_image;
};

} // namespace norvi
