/*
 * Records key presses and releases as text instead of sending them, so that a test can compare the
 * whole sequence. A press or release first has to pass canSend(), so a refused key returns false
 * and leaves no entry in the list.
 */
#pragma once

#include "platform/KeySender.h"

#include <QStringList>

#include <array>
#include <set>

namespace norvi {

class FakeKeySender final : public KeySender {
public:
    bool isAvailable() override { return available; }
    bool canSend(SyntheticKey key) override { return available && !missingKeys.contains(key); }
    bool isModifierHeld() override { return modifierHeld; }
    bool press(SyntheticKey key) override { return record('+', key); }
    bool release(SyntheticKey key) override { return record('-', key); }

    bool available = true;
    bool modifierHeld = false;
    std::set<SyntheticKey> missingKeys;
    /// Such as "+shift", "+enter", "-enter", "-shift".
    QStringList sent;

private:
    bool record(QChar direction, SyntheticKey key)
    {
        // Indexed by the enumerator's value, so the order must follow SyntheticKey. at() throws
        // for a value beyond the last name.
        constexpr std::array kNames{"enter", "shift", "control", "insert", "v"};
        if (!canSend(key))
            return false;
        sent << direction + QString(kNames.at(static_cast<size_t>(key)));
        return true;
    }
};

} // namespace norvi
