#pragma once

namespace norvi {

/// The keys that Norvi presses itself. Shift and Control are the left ones.
enum class SyntheticKey { enter, shift, control, insert, v };

/// Types into the frontmost application. These keys never reach Norvi's own hotkeys.
class KeySender {
public:
    virtual ~KeySender() = default;

    virtual bool isAvailable() = 0;
    /// False also for a key that the current layout lacks.
    virtual bool canSend(SyntheticKey key) = 0;
    /// Whether the user holds a modifier, which would change the meaning of any key sent now.
    virtual bool isModifierHeld() = 0;

    /// Each gives false when the event could not be sent.
    virtual bool press(SyntheticKey key) = 0;
    virtual bool release(SyntheticKey key) = 0;

    /// Down and up without a pause between them: a key that stays down through a stall repeats.
    bool pressTogether(SyntheticKey modifier, SyntheticKey key)
    {
        if (!press(modifier))
            return false;
        const bool sent = press(key);
        release(key);
        release(modifier);
        return sent;
    }
};

} // namespace norvi
