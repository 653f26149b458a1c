#pragma once

#include "config/Settings.h"
#include "platform/Clipboard.h"
#include "platform/KeySender.h"
#include "platform/Workspace.h"
#include "util/Clock.h"

namespace norvi {

/// Types a text by pasting it, and puts back what the clipboard held.
class ClipboardTool : public QObject {
public:
    /// Between offering the text and sending the keys that paste it.
    static constexpr auto kSettlingPause = 50ms;

    ClipboardTool(Clipboard& pasteboard, KeySender& keys, Workspace& workspace, const Settings& settings,
                  Clock& clock);

    /// One at a time: `done` is called once the clipboard is restored. `frontmost` is the application in
    /// front just now, if it is known: it saves asking again unless the keys have to be waited for.
    void inputText(const QString& text, std::function<void(bool)> done,
                   std::optional<RunningApplication> frontmost = std::nullopt);

private:
    struct Paste {
        QString text;
        std::function<void(bool)> done;
        std::optional<RunningApplication> frontmost;
        bool isForTerminal = false;
        /// Those that are still to be borrowed, and what the borrowed ones held.
        QList<Selection> selections;
        QList<std::pair<Selection, ClipboardSnapshot>> snapshots;
        std::optional<Instant> earliestRestore;
        Instant latestRestore;
    };

    void whenModifiersAreUp(Instant deadline, std::function<void()> proceed);
    void chooseSelections();
    void snapshotPasteboard();
    void offerText(Selection selection);
    void pasteIfStillOffered();
    bool simulatePaste();
    void awaitFetch();
    void onFetched();
    void restorePasteboard();
    void finish(bool pasted, const QString& logLine);

    Clipboard& m_pasteboard;
    KeySender& m_keys;
    Workspace& m_workspace;
    const Settings& m_settings;
    Clock& m_clock;
    Timer m_timer{m_clock};
    Paste m_paste;
};

} // namespace norvi
