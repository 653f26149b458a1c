#pragma once

#include "platform/KeyCode.h"
#include "platform/linux/X11Connection.h"

#include <optional>

namespace norvi {

/// The keyboard layout, as it is when this is made.
class X11Keymap {
public:
    explicit X11Keymap(X11Connection& connection);

    /// A modifier is known by what it does, so remapping holds; any other key by its place.
    std::optional<KeyCode> keyCodeOf(xcb_keycode_t key) const;
    /// The key that gives `symbol` without a modifier in one of the layouts that the user switches between.
    std::optional<xcb_keycode_t> keyFor(xcb_keysym_t symbol, int layout = 0) const;

private:
    xcb_keysym_t symbolOf(int key, int column) const;

    int m_firstKey = 0;
    int m_columns = 0;
    QList<xcb_keysym_t> m_symbols;
};

} // namespace norvi
