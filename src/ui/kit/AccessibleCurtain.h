#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace norvi {

/// While `closed`, hides what lies beneath a modal sheet from assistive technology: everything in the window
/// of `within` but its popups. A screen reader then reads the sheet alone, as the pointer and the keys reach
/// it alone.
class AccessibleCurtain : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* within READ within WRITE setWithin NOTIFY withinChanged)
    Q_PROPERTY(bool closed READ isClosed WRITE setClosed NOTIFY closedChanged)

public:
    explicit AccessibleCurtain(QObject* parent = nullptr);
    ~AccessibleCurtain() override;

    QQuickItem* within() const { return m_within; }
    void setWithin(QQuickItem* within);
    bool isClosed() const { return m_isClosed; }
    void setClosed(bool isClosed);

signals:
    void withinChanged();
    void closedChanged();

private:
    void update();
    void open();

    QPointer<QQuickItem> m_within;
    bool m_isClosed = false;
    QList<QPointer<QQuickItem>> m_hidden;
};

} // namespace norvi
