#pragma once

#include "ui/kit/DirectPaintedItem.h"

namespace norvi {

/// One of the "images" resources, such as "logo", drawn at the item's size and in its proportions.
class VectorImage : public norvi::DirectPaintedItem { // qualified, for the QML type registrar
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY nameChanged)

public:
    explicit VectorImage(QQuickItem* parent = nullptr);

signals:
    void nameChanged();

protected:
    Painting painting() const override;

private:
    QString m_name;
};

} // namespace norvi
