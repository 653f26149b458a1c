#pragma once

#include "ui/kit/DirectPaintedItem.h"

namespace norvi {

/// A rounded outline whose colour runs from the top left corner to the bottom right one.
class GradientBorder : public norvi::DirectPaintedItem { // qualified, for the QML type registrar
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY lookChanged)
    Q_PROPERTY(qreal lineWidth MEMBER m_lineWidth NOTIFY lookChanged)
    Q_PROPERTY(QColor from MEMBER m_from NOTIFY lookChanged)
    Q_PROPERTY(QColor to MEMBER m_to NOTIFY lookChanged)

public:
    explicit GradientBorder(QQuickItem* parent = nullptr);

signals:
    void lookChanged();

protected:
    Painting painting() const override;

private:
    qreal m_radius = 0;
    qreal m_lineWidth = 1;
    QColor m_from;
    QColor m_to;
};

} // namespace norvi
