#pragma once

#include "platform/Clipboard.h"
#include "platform/linux/X11Connection.h"

#include <optional>

namespace norvi {

/// Fetches a selection from the program that owns it. Blocks, for a bounded time.
class X11SelectionReader {
public:
    X11SelectionReader(X11Connection& connection, xcb_window_t window);

    /// The content in each type that is `wanted`. Once the owner is silent for as long as `patience`, it is
    /// what has arrived so far.
    ClipboardSnapshot read(xcb_atom_t selection, std::chrono::milliseconds patience,
                           const std::function<bool(const QByteArray& type)>& wanted);
    bool wasCutShort() const { return m_wasCutShort; }

private:
    /// None when the owner is silent; without a type when it refuses.
    std::optional<X11Property> convert(xcb_atom_t selection, xcb_atom_t target);
    std::optional<X11Property> receiveInPieces(xcb_atom_t property);
    QDeadlineTimer nextDeadline() const;

    X11Connection& m_connection;
    const xcb_window_t m_window;
    std::chrono::milliseconds m_patience{};
    QDeadlineTimer m_deadline;
    unsigned m_readCount = 0;
    bool m_wasCutShort = false;
};

} // namespace norvi
