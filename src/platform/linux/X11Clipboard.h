#pragma once

#include "platform/Clipboard.h"
#include "platform/linux/Worker.h"
#include "platform/linux/X11SelectionOwner.h"
#include "platform/linux/X11SelectionReader.h"

namespace norvi {

/// Speaks the selection protocol itself, on a thread of its own. Qt's clipboard blocks while an owner is
/// silent and does not tell who fetched; and it blocks the GUI thread when Norvi's own fields paste from
/// here.
class X11Clipboard final : public Clipboard {
public:
    void readText(QObject* context, std::function<void(ClipboardText)> done) override;
    void readHighlightedText(QObject* context, std::function<void(QString)> done) override;
    void snapshot(Selection selection, QObject* context,
                  std::function<void(ClipboardSnapshot)> done) override;
    void offer(Selection selection, const QString& text, QObject* context, std::function<void(bool)> done,
               std::function<void()> onRead) override;
    void restore(Selection selection, const ClipboardSnapshot& earlier) override;

private:
    struct Session {
        Session();

        xcb_atom_t atomOf(Selection selection);
        ClipboardSnapshot readAll(Selection selection);
        ClipboardText readText(Selection selection);

        X11Connection connection;
        const xcb_window_t window;
        X11SelectionOwner owner{connection, window};
        X11SelectionReader reader{connection, window};
    };

    Worker<Session> m_worker;
};

} // namespace norvi
