#pragma once

#include "ui/settings/Choice.h"

namespace norvi {

/// A list of devices, and the details of the chosen one. The list and the choice live in a manager.
class DeviceViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(norvi::Choice* choice READ choice CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    /// Empty where it would tell the user nothing.
    Q_PROPERTY(QString deviceId READ deviceId NOTIFY changed)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed)

public:
    Choice* choice() { return &m_choice; }
    bool hasSelection() const { return !m_selected.id.isEmpty(); }
    QString name() const { return m_selected.name; }
    QString deviceId() const { return m_selected.showsId ? m_selected.id : QString(); }
    bool isActive() const { return m_selected.isActive; }

    Q_INVOKABLE virtual void refreshDevices() = 0;

signals:
    void changed();

protected:
    struct Device {
        QString id;
        QString name;
        bool isActive = false;
        bool isBuiltIn = false;
        bool isDefault = false;
        bool showsId = true;
    };

    /// `selected` has no id when nothing is.
    void show(const QList<Device>& devices, Device selected);

private:
    Choice m_choice;
    Device m_selected;
};

} // namespace norvi
