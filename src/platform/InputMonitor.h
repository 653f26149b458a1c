#pragma once

#include "platform/KeyCode.h"

#include <QList>
#include <QObject>

#include <optional>

namespace norvi {

struct KeyboardInfo {
    /// Both are 0 when the device does not tell.
    int vendorID = 0;
    int productID = 0;
    QString name;

    bool operator==(const KeyboardInfo&) const = default;
};

struct KeyEvent {
    /// None for a key that has no code.
    std::optional<KeyCode> key;
    bool isDown = false;
    KeyboardInfo keyboard;
};

enum class MouseButton { middle, other };

/// The keys and mouse buttons of the whole desktop, whichever application they go to.
class InputMonitor : public QObject {
    Q_OBJECT

public:
    virtual bool isAvailable() = 0;
    /// The signals come from now on. Starting again changes nothing.
    virtual bool start() = 0;

    virtual QList<KeyboardInfo> keyboards() = 0;
    /// While it is reserved, applications do not get the middle button, so it pastes nothing.
    virtual void setMiddleButtonReserved(bool reserved) = 0;

signals:
    void keyChanged(const norvi::KeyEvent& event);
    void buttonChanged(norvi::MouseButton button, bool isDown);
    void keyboardsChanged();
};

} // namespace norvi
