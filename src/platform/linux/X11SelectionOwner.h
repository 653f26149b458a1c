#pragma once

#include "platform/Clipboard.h"
#include "platform/linux/X11Connection.h"

#include <deque>
#include <map>
#include <optional>

namespace norvi {

/// Holds selections, and hands their content to the programs that ask for it.
class X11SelectionOwner {
public:
    X11SelectionOwner(X11Connection& connection, xcb_window_t window);

    /// `onRead` is called when the frontmost application fetches the content.
    bool offer(xcb_atom_t selection, const ClipboardSnapshot& content, std::function<void()> onRead);
    /// Does nothing once another program has taken the selection.
    void restore(xcb_atom_t selection, const ClipboardSnapshot& earlier);

    xcb_window_t ownerOf(xcb_atom_t selection);
    /// None while the selection is another program's.
    std::optional<ClipboardSnapshot> heldContent(xcb_atom_t selection);

    void handleEvent(const xcb_generic_event_t& event);

private:
    struct Holding {
        ClipboardSnapshot content;
        xcb_timestamp_t since = XCB_CURRENT_TIME;
        std::function<void()> onRead;
        bool wasRead = false;
    };

    /// An offer that ended before its target came for it.
    struct MissedOffer {
        xcb_atom_t selection = XCB_NONE;
        Holding holding;
        xcb_timestamp_t until = XCB_CURRENT_TIME;
    };

    struct Transfer {
        ClipboardItem item;
        qsizetype sent = 0;
        QDeadlineTimer abandoned;
    };

    xcb_timestamp_t serverTime();
    Holding* holdingFor(const xcb_selection_request_event_t& request);
    void answer(const xcb_selection_request_event_t& request);
    enum class Conversion { refused, described, written };
    Conversion convert(Holding& holding, xcb_atom_t target, xcb_window_t requestor, xcb_atom_t property);
    void send(const ClipboardItem& item, xcb_window_t requestor, xcb_atom_t property);
    void sendNextPiece(xcb_window_t requestor, xcb_atom_t property);
    void write(xcb_window_t window, xcb_atom_t property, const ClipboardItem& item, QByteArrayView data);
    void write(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QList<quint32>& values);

    X11Connection& m_connection;
    const xcb_window_t m_window;
    std::map<xcb_atom_t, Holding> m_holdings;
    std::deque<MissedOffer> m_missedOffers;
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> m_transfers;
};

} // namespace norvi
