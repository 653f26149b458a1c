/*
 * Pastes a text through a chain of callbacks: wait for the modifiers, save and replace each
 * selection in turn, pause, check that the text is still offered, send the keys, then restore once
 * the target has fetched it or time is up. The paste under way lives in `m_paste`, and its waits
 * share `m_timer`. Success and failure both end in `finish()`, which restores before it reports.
 */
#include "textinput/ClipboardTool.h"

#include "util/Logger.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kModifierPollInterval = 20ms;
constexpr auto kModifierPatience = 200s; // outlasts the longest dictation, whose hotkey is a modifier
constexpr auto kKeystrokePause = 100ms;
constexpr Duration kShortPause = 10ms;
constexpr Duration kLongPause = 1s;
constexpr auto kFetchPatience = 2s;
constexpr auto kRefetchGrace = 150ms; // browsers fetch once for the page's scripts and again for the field

constexpr auto kPasted = "使用剪贴板方式成功输入文本";
constexpr auto kPasteFailed = "模拟粘贴操作失败";

} // namespace

ClipboardTool::ClipboardTool(Clipboard& pasteboard, KeySender& keys, Workspace& workspace,
                             const Settings& settings, Clock& clock)
    : m_pasteboard(pasteboard)
    , m_keys(keys)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_clock(clock)
{
}

void ClipboardTool::inputText(const QString& text, std::function<void(bool)> done,
                              std::optional<RunningApplication> frontmost)
{
    m_paste = {text, std::move(done), std::move(frontmost)};
    if (!m_keys.isAvailable())
        return finish(false, kPasteFailed);
    whenModifiersAreUp(m_clock.now() + kModifierPatience, [this] {
        chooseSelections();
        snapshotPasteboard();
    });
}

// Polls by calling itself through the timer. The deadline is passed on unchanged, so polling does
// not extend it. With no modifier held, `proceed` runs before this returns.
void ClipboardTool::whenModifiersAreUp(Instant deadline, std::function<void()> proceed)
{
    if (!m_keys.isModifierHeld())
        return proceed();
    if (m_clock.now() >= deadline)
        return finish(false, kPasteFailed);
    m_paste.frontmost.reset(); // the user may turn to another window meanwhile
    m_timer.start(kModifierPollInterval,
                  [this, deadline, proceed] { whenModifiersAreUp(deadline, proceed); });
}

/// Shift+Insert pastes in every terminal, but in some the clipboard and in others the primary selection.
void ClipboardTool::chooseSelections()
{
    const std::optional<RunningApplication> target =
        m_paste.frontmost ? m_paste.frontmost : m_workspace.frontmostApplication();
    m_paste.isForTerminal = target && target->isTerminal;
    m_paste.selections = {Selection::clipboard};
    if (m_paste.isForTerminal)
        m_paste.selections << Selection::primary;
}

void ClipboardTool::snapshotPasteboard()
{
    // One selection for each round: for a terminal the clipboard, then the primary selection.
    // `offerText()` comes back here until the list is empty.
    const Selection selection = m_paste.selections.takeFirst();
    m_pasteboard.snapshot(selection, this, [this, selection](const ClipboardSnapshot& snapshot) {
        m_paste.snapshots.emplace_back(selection, snapshot);
        offerText(selection);
    });
}

void ClipboardTool::offerText(Selection selection)
{
    const auto offered = [this](bool isOffered) {
        if (!isOffered)
            return finish(false, "无法设置新文本到剪贴板");
        if (!m_paste.selections.isEmpty())
            return snapshotPasteboard();
        m_timer.startExactly(kSettlingPause, [this] {
            // The user may have pressed a modifier during the pause, and it would combine with the
            // paste keys.
            whenModifiersAreUp(m_clock.now() + kModifierPatience, [this] { pasteIfStillOffered(); });
        });
    };
    m_pasteboard.offer(selection, m_paste.text, this, offered, [this] { onFetched(); });
}

void ClipboardTool::pasteIfStillOffered()
{
    // Another program may have taken the clipboard during the wait, and the keys would then paste
    // its content.
    m_pasteboard.readText(this, [this](const ClipboardText& current) {
        if (current.text == m_paste.text && simulatePaste())
            awaitFetch();
        else
            finish(false, kPasteFailed);
    });
}

bool ClipboardTool::simulatePaste()
{
    using enum SyntheticKey;
    const auto [modifier, key] =
        m_paste.isForTerminal || !m_keys.canSend(v) ? std::pair(shift, insert) : std::pair(control, v);
    return m_keys.pressTogether(modifier, key);
}

void ClipboardTool::awaitFetch()
{
    const Duration pause = m_settings.get(kLongPastePause) ? kLongPause : kShortPause;
    // 110 ms from now with the short pause, 1100 ms with the long one. Having a value also tells
    // `onFetched()` that the keys are sent.
    m_paste.earliestRestore = m_clock.now() + kKeystrokePause + pause;
    m_paste.latestRestore = m_clock.now() + kFetchPatience + kRefetchGrace;
    m_timer.start(kFetchPatience, [this] {
        Logger::info("[ClipboardTool] 目标应用尚未读取剪贴板");
        finish(true, kPasted);
    });
}

void ClipboardTool::onFetched()
{
    // Before the keys are sent, an application only looks at what it could paste.
    if (!m_paste.earliestRestore)
        return;
    // Counted from the paste, with the short pause: a fetch at 30 ms gives 180 ms, and one at 1900
    // ms gives 2050 ms. With the long pause the fetch at 30 ms is held back to 1100 ms. Repeated
    // fetches cannot push it beyond 2150 ms.
    const Instant restore =
        std::clamp(m_clock.now() + kRefetchGrace, *m_paste.earliestRestore, m_paste.latestRestore);
    m_timer.start(std::max(restore - m_clock.now(), 0ms), [this] { finish(true, kPasted); });
}

void ClipboardTool::restorePasteboard()
{
    for (const auto& [selection, snapshot] : std::as_const(m_paste.snapshots))
        m_pasteboard.restore(selection, snapshot);
}

void ClipboardTool::finish(bool pasted, const QString& logLine)
{
    restorePasteboard();
    Logger::info(logLine);
    // `m_paste` is emptied before `done` runs, so `done` may start the next paste without its
    // state being wiped afterwards.
    std::exchange(m_paste, {}).done(pasted);
}

} // namespace norvi
