#include "platform/linux/X11SelectionOwner.h"

#include "util/Clock.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr qsizetype kPieceSize = 128 * 1024;
constexpr size_t kMissedOffersKept = 16;
constexpr auto kTransferLifetime = 60s;
constexpr auto kServerPatience = 5s;

/// The server's clock wraps round.
bool isEarlier(xcb_timestamp_t time, xcb_timestamp_t other)
{
    return static_cast<qint32>(time - other) < 0;
}

} // namespace

X11SelectionOwner::X11SelectionOwner(X11Connection& connection, xcb_window_t window)
    : m_connection(connection)
    , m_window(window)
{
}

bool X11SelectionOwner::offer(xcb_atom_t selection, const ClipboardSnapshot& content,
                              std::function<void()> onRead)
{
    const xcb_timestamp_t now = serverTime();
    m_holdings[selection] = {content, now, std::move(onRead)};
    xcb_set_selection_owner(m_connection.get(), m_window, selection, now);
    return ownerOf(selection) == m_window;
}

void X11SelectionOwner::restore(xcb_atom_t selection, const ClipboardSnapshot& earlier)
{
    // The time is taken first: the server then lets a copy that is made after the check stand.
    const xcb_timestamp_t now = serverTime();
    if (ownerOf(selection) != m_window)
        return;
    const Holding ended = std::exchange(m_holdings[selection], {earlier, now});
    if (!ended.wasRead)
        m_missedOffers.push_back({selection, {ended.content, ended.since}, now});
    if (m_missedOffers.size() > kMissedOffersKept)
        m_missedOffers.pop_front();
    m_connection.succeeds(xcb_set_selection_owner_checked(
        m_connection.get(), earlier.isEmpty() ? XCB_NONE : m_window, selection, now));
}

xcb_window_t X11SelectionOwner::ownerOf(xcb_atom_t selection)
{
    const auto reply = m_connection.ask(xcb_get_selection_owner, xcb_get_selection_owner_reply, selection);
    return reply ? reply->owner : XCB_NONE;
}

std::optional<ClipboardSnapshot> X11SelectionOwner::heldContent(xcb_atom_t selection)
{
    return ownerOf(selection) == m_window ? std::optional(m_holdings[selection].content) : std::nullopt;
}

void X11SelectionOwner::handleEvent(const xcb_generic_event_t& event)
{
    if (const auto* request = eventAs<xcb_selection_request_event_t>(event, XCB_SELECTION_REQUEST)) {
        answer(*request);
    } else if (const auto* loss = eventAs<xcb_selection_clear_event_t>(event, XCB_SELECTION_CLEAR)) {
        if (ownerOf(loss->selection) != m_window)
            m_holdings.erase(loss->selection);
    } else if (const auto* change = eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY)) {
        if (change->state == XCB_PROPERTY_DELETE)
            sendNextPiece(change->window, change->atom);
    }
}

/// The server tells its time only in events, so this causes one.
xcb_timestamp_t X11SelectionOwner::serverTime()
{
    const xcb_atom_t property = m_connection.atom("NORVI_TIME");
    write(m_window, property, XCB_ATOM_INTEGER, {});
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    const auto takeTime = [&](const xcb_generic_event_t& event) {
        const auto* change = eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        if (!change || change->atom != property)
            return false;
        time = change->time;
        return true;
    };
    m_connection.waitFor(takeTime, QDeadlineTimer(kServerPatience));
    return time;
}

/// A request bears the time of the key that caused it. So a target that was frozen through the whole offer
/// still gets the text that was meant for it, and not what the user had copied.
X11SelectionOwner::Holding* X11SelectionOwner::holdingFor(const xcb_selection_request_event_t& request)
{
    for (MissedOffer& missed : m_missedOffers) {
        if (missed.selection == request.selection && request.time != XCB_CURRENT_TIME
            && !isEarlier(request.time, missed.holding.since) && isEarlier(request.time, missed.until))
            return &missed.holding;
    }
    const auto current = m_holdings.find(request.selection);
    return current == m_holdings.end() ? nullptr : &current->second;
}

void X11SelectionOwner::answer(const xcb_selection_request_event_t& request)
{
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    Holding* holding = holdingFor(request);
    const Conversion conversion =
        holding ? convert(*holding, request.target, request.requestor, property) : Conversion::refused;

    // An event is always sent as 32 bytes.
    struct {
        xcb_selection_notify_event_t event;
        std::array<char, 8> padding;
    } const notice{{.response_type = XCB_SELECTION_NOTIFY,
                    .time = request.time,
                    .requestor = request.requestor,
                    .selection = request.selection,
                    .target = request.target,
                    .property = conversion == Conversion::refused ? xcb_atom_t(XCB_NONE) : property}};
    xcb_send_event(m_connection.get(), false, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notice));

    // After the answer, which goes out with the first question below: the requestor waits for it.
    if (conversion == Conversion::written && holding->onRead
        && m_connection.belongsToActiveApplication(request.requestor)) {
        holding->wasRead = true;
        holding->onRead();
    }
}

X11SelectionOwner::Conversion X11SelectionOwner::convert(Holding& holding, xcb_atom_t target,
                                                         xcb_window_t requestor, xcb_atom_t property)
{
    const QByteArray type = m_connection.atomName(target);
    if (type == "TARGETS") {
        QList<quint32> targets{target, m_connection.atom("TIMESTAMP")};
        for (const ClipboardItem& item : std::as_const(holding.content))
            targets << m_connection.atom(item.type);
        write(requestor, property, XCB_ATOM_ATOM, targets);
        return Conversion::described;
    }
    if (type == "TIMESTAMP") {
        write(requestor, property, XCB_ATOM_INTEGER, {holding.since});
        return Conversion::described;
    }

    const auto item = std::ranges::find(std::as_const(holding.content), type, &ClipboardItem::type);
    if (item == holding.content.cend())
        return Conversion::refused;
    send(*item, requestor, property);
    return Conversion::written;
}

void X11SelectionOwner::send(const ClipboardItem& item, xcb_window_t requestor, xcb_atom_t property)
{
    std::erase_if(m_transfers, [](const auto& transfer) { return transfer.second.abandoned.hasExpired(); });
    m_transfers.erase({requestor, property});
    if (item.data.size() <= kPieceSize)
        return write(requestor, property, item, item.data);

    m_transfers[{requestor, property}] = {item, 0, QDeadlineTimer(kTransferLifetime)};
    m_connection.watchProperties(requestor);
    write(requestor, property, m_connection.atom("INCR"), {static_cast<quint32>(item.data.size())});
}

void X11SelectionOwner::sendNextPiece(xcb_window_t requestor, xcb_atom_t property)
{
    const auto found = m_transfers.find({requestor, property});
    if (found == m_transfers.end())
        return;
    Transfer& transfer = found->second;
    const QByteArray piece = transfer.item.data.mid(transfer.sent, kPieceSize);
    write(requestor, property, transfer.item, piece);
    transfer.sent += piece.size();
    if (piece.isEmpty())
        m_transfers.erase(found);
}

void X11SelectionOwner::write(xcb_window_t window, xcb_atom_t property, const ClipboardItem& item,
                              QByteArrayView data)
{
    const xcb_atom_t encoding = m_connection.atom(item.encoding.isEmpty() ? item.type : item.encoding);
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, window, property, encoding,
                        item.bitsPerUnit, data.size() * 8 / item.bitsPerUnit, data.data());
}

void X11SelectionOwner::write(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              const QList<quint32>& values)
{
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, window, property, type, 32, values.size(),
                        values.constData());
}

} // namespace norvi
