#include "platform/linux/X11SelectionReader.h"

#include "util/Clock.h"

namespace norvi {

namespace {

constexpr auto kReadLimit = 8s;
/// Reads take turns with these properties, so that a late answer is not taken for that of a later read.
constexpr unsigned kPropertyCount = 16;

/// Commands, and handles that die with their owner.
const QByteArrayList kNotContent{"TARGETS", "MULTIPLE",         "TIMESTAMP",       "SAVE_TARGETS",
                                 "DELETE",  "INSERT_SELECTION", "INSERT_PROPERTY", "PIXMAP",
                                 "BITMAP",  "DRAWABLE",         "COLORMAP"};

} // namespace

X11SelectionReader::X11SelectionReader(X11Connection& connection, xcb_window_t window)
    : m_connection(connection)
    , m_window(window)
{
}

ClipboardSnapshot X11SelectionReader::read(xcb_atom_t selection, std::chrono::milliseconds patience,
                                           const std::function<bool(const QByteArray&)>& wanted)
{
    m_patience = patience;
    m_deadline = QDeadlineTimer(kReadLimit);
    m_wasCutShort = true;
    ++m_readCount;

    const std::optional<X11Property> listed = convert(selection, m_connection.atom("TARGETS"));
    if (!listed)
        return {};
    QList<xcb_atom_t> targets = listed->values();
    if (targets.isEmpty())
        targets = {m_connection.atom("UTF8_STRING"), XCB_ATOM_STRING};

    ClipboardSnapshot content;
    for (const xcb_atom_t target : std::as_const(targets)) {
        const QByteArray type = m_connection.atomName(target);
        if (type.isEmpty() || kNotContent.contains(type) || !wanted(type))
            continue;
        const std::optional<X11Property> value = convert(selection, target);
        if (!value)
            return content;
        if (value->type != XCB_NONE)
            content.append({type, value->data, m_connection.atomName(value->type), value->format});
    }
    m_wasCutShort = false;
    return content;
}

std::optional<X11Property> X11SelectionReader::convert(xcb_atom_t selection, xcb_atom_t target)
{
    const xcb_atom_t property =
        m_connection.atom("NORVI_SELECTION_" + QByteArray::number(m_readCount % kPropertyCount));
    xcb_convert_selection(m_connection.get(), m_window, selection, target, property, XCB_CURRENT_TIME);

    bool isRefused = false;
    const auto isAnswer = [&](const xcb_generic_event_t& event) {
        const auto* answer = eventAs<xcb_selection_notify_event_t>(event, XCB_SELECTION_NOTIFY);
        if (!answer || answer->selection != selection)
            return false;
        isRefused = answer->property == XCB_NONE && answer->target == target;
        return isRefused || answer->property == property;
    };
    if (m_deadline.hasExpired() || !m_connection.waitFor(isAnswer, nextDeadline()))
        return std::nullopt;
    if (isRefused)
        return X11Property();

    const X11Property value = m_connection.property(m_window, property, true);
    return value.type == m_connection.atom("INCR") ? receiveInPieces(property) : value;
}

/// Each time the property is removed, the owner writes the next piece; an empty one is the last.
std::optional<X11Property> X11SelectionReader::receiveInPieces(xcb_atom_t property)
{
    const auto isPiece = [&](const xcb_generic_event_t& event) {
        const auto* change = eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        return change && change->window == m_window && change->atom == property
               && change->state == XCB_PROPERTY_NEW_VALUE;
    };
    X11Property whole;
    while (!m_deadline.hasExpired() && m_connection.waitFor(isPiece, nextDeadline())) {
        const X11Property piece = m_connection.property(m_window, property, true);
        if (piece.data.isEmpty())
            return whole;
        whole.type = piece.type;
        whole.format = piece.format;
        whole.data += piece.data;
    }
    return std::nullopt;
}

QDeadlineTimer X11SelectionReader::nextDeadline() const
{
    return std::min(QDeadlineTimer(m_patience), m_deadline);
}

} // namespace norvi
