/*
 * Reads and offers X selections through jobs that run one after another on the worker's thread,
 * sharing a single `Session` with its connection, window, owner and reader. A read first looks at
 * what this process holds itself and asks another client only if there is nothing. Results travel
 * back through the worker, which drops them once the context is destroyed.
 */
#include "platform/linux/X11Clipboard.h"

#include "util/Clock.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kTextPatience = 1s;
constexpr auto kSnapshotPatience = 2s; // an image may have to be encoded first

constexpr auto kUtf8 = "UTF8_STRING";
constexpr auto kUtf8Mime = "text/plain;charset=utf-8";
constexpr auto kPlainMime = "text/plain";
constexpr auto kLatin1 = "STRING";
constexpr auto kSecretHint = "x-kde-passwordManagerHint";

/// The best first.
const QByteArrayList kTextTypes{kUtf8, kUtf8Mime, kPlainMime, kLatin1};

ClipboardSnapshot contentOf(const QString& text)
{
    // One text is offered in several forms for the requester to choose from. "TEXT" leaves the
    // encoding to the owner, so that item also names the one used.
    const QByteArray utf8 = text.toUtf8();
    return {{kUtf8, utf8},
            {kUtf8Mime, utf8},
            {kPlainMime, utf8},
            {"TEXT", utf8, kUtf8},
            {kLatin1, text.toLatin1()}};
}

ClipboardText textOf(const ClipboardSnapshot& content)
{
    const auto hint = std::ranges::find(content, QByteArray(kSecretHint), &ClipboardItem::type);
    const bool isSecret = hint != content.end() && hint->data == "secret";
    // The order of kTextTypes decides, not that of the content: where both STRING and UTF8_STRING
    // are present, the UTF-8 one wins and characters outside Latin-1 survive.
    for (const QByteArray& type : kTextTypes) {
        if (const auto item = std::ranges::find(content, type, &ClipboardItem::type); item != content.end())
            return {type == kLatin1 ? QString::fromLatin1(item->data) : QString::fromUtf8(item->data),
                    isSecret};
    }
    return {{}, isSecret};
}

xcb_window_t createWindow(X11Connection& connection)
{
    // Selections are owned and requested in the name of a window, so one is needed although it is
    // not mapped here.
    const xcb_window_t window = xcb_generate_id(connection.get());
    xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, connection.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    connection.watchProperties(window);
    return window;
}

} // namespace

// Members are built in the order of their declaration, so the handler refers to an `owner` that
// does not exist yet. That holds because creating the window hands out no events.
X11Clipboard::Session::Session()
    : connection([this](const xcb_generic_event_t& event) { owner.handleEvent(event); })
    , window(createWindow(connection))
{
}

xcb_atom_t X11Clipboard::Session::atomOf(Selection selection)
{
    return connection.atom(selection == Selection::primary ? "PRIMARY" : "CLIPBOARD");
}

ClipboardSnapshot X11Clipboard::Session::readAll(Selection selection)
{
    if (const std::optional<ClipboardSnapshot> held = owner.heldContent(atomOf(selection)))
        return *held;
    return reader.read(atomOf(selection), kSnapshotPatience, [](const QByteArray&) { return true; });
}

ClipboardText X11Clipboard::Session::readText(Selection selection)
{
    if (const std::optional<ClipboardSnapshot> held = owner.heldContent(atomOf(selection)))
        return textOf(*held);
    // The hint has to be fetched along with the text, or textOf() would report a secret as
    // ordinary text. Types such as images are not requested.
    const auto isWanted = [](const QByteArray& type) {
        return type == kSecretHint || kTextTypes.contains(type);
    };
    const ClipboardSnapshot content = reader.read(atomOf(selection), kTextPatience, isWanted);
    // Text from an owner that fell silent may lack the very mark that makes it secret.
    return reader.wasCutShort() ? ClipboardText() : textOf(content);
}

void X11Clipboard::readText(QObject* context, std::function<void(ClipboardText)> done)
{
    m_worker.run([](Session& session) { return session.readText(Selection::clipboard); }, context,
                 std::move(done));
}

void X11Clipboard::readHighlightedText(QObject* context, std::function<void(QString)> done)
{
    // Text highlighted in an application that is not active yields an empty string, and so does a
    // selection owned by the session's own window or by nobody.
    const auto read = [](Session& session) {
        const xcb_window_t owner = session.owner.ownerOf(XCB_ATOM_PRIMARY);
        const bool isFrontmost =
            owner != session.window && session.connection.belongsToActiveApplication(owner);
        return isFrontmost ? session.readText(Selection::primary).text : QString();
    };
    m_worker.run(read, context, std::move(done));
}

void X11Clipboard::snapshot(Selection selection, QObject* context,
                            std::function<void(ClipboardSnapshot)> done)
{
    m_worker.run([selection](Session& session) { return session.readAll(selection); }, context,
                 std::move(done));
}

void X11Clipboard::offer(Selection selection, const QString& text, QObject* context,
                         std::function<void(bool)> done, std::function<void()> onRead)
{
    // `report` is made here but called on the worker's thread; it posts `onRead` back, while
    // `done` receives what the owner's offer() returned.
    const auto own = [selection, text,
                      report = m_worker.replyTo(context, std::move(onRead))](Session& session) {
        return session.owner.offer(session.atomOf(selection), contentOf(text), report);
    };
    m_worker.run(own, context, std::move(done));
}

void X11Clipboard::restore(Selection selection, const ClipboardSnapshot& earlier)
{
    // Captured by value, since the job may run after the caller's snapshot is gone. Jobs queued
    // later find the restoration already carried out.
    m_worker.run([selection, earlier](Session& session) {
        session.owner.restore(session.atomOf(selection), earlier);
    });
}

} // namespace norvi
