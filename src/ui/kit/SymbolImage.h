#pragma once

#include "ui/kit/DirectPaintedItem.h"

namespace norvi {

/// A tinted icon, by its name in "icons/symbols.json". An unknown name is a QML warning.
class SymbolImage : public norvi::DirectPaintedItem { // qualified, for the QML type registrar
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY lookChanged)
    /// The size of the text that the symbol matches; it is drawn slightly larger, like a glyph.
    Q_PROPERTY(qreal size MEMBER m_size NOTIFY lookChanged)
    /// A font weight, such as Font.DemiBold.
    Q_PROPERTY(int weight MEMBER m_weight NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    /// The second layer of a two-colour symbol: what its strokes enclose.
    Q_PROPERTY(QColor secondaryColor MEMBER m_secondaryColor NOTIFY lookChanged)

public:
    explicit SymbolImage(QQuickItem* parent = nullptr);

signals:
    void lookChanged();

protected:
    Painting painting() const override;

private:
    void refresh();

    QString m_name;
    qreal m_size = 13;
    int m_weight = QFont::Normal;
    QColor m_color;
    QColor m_secondaryColor = Qt::transparent;
};

} // namespace norvi
