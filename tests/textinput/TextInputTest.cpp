/*
 * Checks the order and the timing of insertions with fakes around the manager and a clock that
 * moves only when a test advances it. Accessibility refuses by default, which sends a text on to
 * the clipboard: it is offered there, the paste keys follow, a test plays the fetch with paste(),
 * and the earlier content returns. The results gather in a list, where "unknown" marks a text that
 * is not known to have arrived.
 */
#include "support/FakeAccessibility.h"
#include "support/FakeClipboard.h"
#include "support/FakeClock.h"
#include "support/FakeInputMonitor.h"
#include "support/FakeKeySender.h"
#include "support/FakeSoundServerProbe.h"
#include "support/FakeWorkspace.h"
#include "support/Testing.h"
#include "textinput/AppIconProvider.h"
#include "textinput/TextInputMgr.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct TextInput : testing::Test {
    TextInput()
    {
        field.outcome = InsertOutcome::refused;
        clipboard.copy("earlier");
    }

    void type(const QString& text)
    {
        textInput.inputTextToFocusedField(text, [this](const InsertionResult& result) {
            methods << result.method;
            appInfo = result.appInfo;
        });
    }

    Settings settings;
    FakeClock clock;
    FakeWorkspace workspace;
    FakeAccessibility field;
    FakeClipboard clipboard;
    FakeKeySender keys;
    FakeInputMonitor input;
    FakeSoundServerProbe soundServer;
    PermissionManager permissions{settings, clock, soundServer, input, keys};
    TextInputMgr textInput{workspace, field, clipboard, keys, permissions, settings, clock};
    QStringList methods;
    QMap<QString, QString> appInfo;
};

TEST_F(TextInput, TextsWaitForTheModifiersAndForEachOther)
{
    workspace.frontmost->id.clear();
    keys.modifierHeld = true;
    type("one");
    type("two");
    // A modifier that the user still holds would join the paste chord. Until it is released no key
    // is sent and the clipboard is left alone, however long that takes.
    clock.advance(30s);
    EXPECT_THAT(keys.sent, IsEmpty());
    EXPECT_EQ(clipboard.text(), "earlier");

    keys.modifierHeld = false;
    clock.advance(100ms);
    EXPECT_THAT(keys.sent, ElementsAre("+control", "+v", "-v", "-control"));
    // The second text may take the clipboard only after this fetch and a pause; offered sooner, it
    // would be pasted twice.
    EXPECT_EQ(clipboard.paste(), "one");
    clock.advance(300ms);
    EXPECT_EQ(clipboard.paste(), "two");
    clock.advance(300ms);
    EXPECT_EQ(clipboard.text(), "earlier");
    EXPECT_THAT(methods, ElementsAre("clipboard", "clipboard"));
    EXPECT_EQ(appInfo,
              (QMap<QString, QString>{{"appName", "Editor"}, {"bundleId", "未知"}, {"processId", "4242"}}));
}

TEST_F(TextInput, TheClipboardComesBackAfterABoundedWaitAndAnEarlyLookDoesNotCount)
{
    type("text");
    // This fetch comes before the keys, so it cannot be the target's. The text stays for the full
    // wait instead: still there at 2 s, gone at 2.1 s.
    clipboard.paste();
    clock.advance(2s);
    EXPECT_EQ(clipboard.text(), "text");
    clock.advance(100ms);
    EXPECT_EQ(clipboard.text(), "earlier");
}

TEST_F(TextInput, TheLongPauseOutlastsTheFetch)
{
    settings.set(kLongPastePause, true);
    type("text");
    clock.advance(50ms);
    clipboard.paste();
    clock.advance(1s);
    EXPECT_EQ(clipboard.text(), "text");
    clock.advance(100ms);
    EXPECT_EQ(clipboard.text(), "earlier");
}

TEST_F(TextInput, WhatTheUserCopiesBeforeTheKeysIsNotPasted)
{
    type("text");
    // The clipboard now holds the user's copy, and sending the keys would paste that.
    clipboard.copy("newer");
    clock.advance(3s);
    EXPECT_THAT(keys.sent, IsEmpty());
    EXPECT_THAT(methods, ElementsAre("unknown"));
}

TEST_F(TextInput, AnUnansweredInsertIsNotPastedAsWell)
{
    // Unlike a refusal, silence leaves open whether the text went in, so a paste could insert it
    // twice.
    field.outcome = InsertOutcome::unanswered;
    type("text");
    clock.advance(3s);
    EXPECT_THAT(keys.sent, IsEmpty());
    EXPECT_THAT(methods, ElementsAre("unknown"));
}

TEST_F(TextInput, WhatCouldNotBePastedIsAFailure)
{
    const QSignalSpy alerts(&textInput, &TextInputMgr::accessibilityPermissionNeeded);
    // Neither Ctrl+V nor Shift+Insert can be completed without these. The shift that was pressed
    // has to be released again.
    keys.missingKeys = {SyntheticKey::v, SyntheticKey::insert};
    type("no key");
    clock.advance(3s);
    clipboard.acceptsOffers = false;
    type("no clipboard");
    keys.available = false;
    type("no permission");

    EXPECT_THAT(methods, ElementsAre("unknown", "unknown", "unknown"));
    EXPECT_THAT(keys.sent, ElementsAre("+shift", "-shift"));
    EXPECT_EQ(clipboard.text(), "earlier");
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(TextInput, TheIconIsTheApplicationsOrAGenericOneAtOneSize)
{
    const QImage generic = AppIconProvider::currentAppIcon(workspace);
    EXPECT_EQ(generic.size(), QSize(18, 18));
    EXPECT_GT(generic.pixelColor(9, 3).alpha(), 0);

    QPixmap red(64, 64);
    red.fill(Qt::red);
    workspace.frontmost->icon = red;
    const QImage own = AppIconProvider::currentAppIcon(workspace);
    EXPECT_EQ(own.size(), QSize(18, 18));
    // The last corner is red only if the 64-pixel icon was scaled to fill all 18 pixels.
    EXPECT_EQ(own.pixelColor(17, 17), QColor(Qt::red));

    workspace.frontmost.reset();
    EXPECT_EQ(AppIconProvider::currentAppIcon(workspace), generic);
}

} // namespace
} // namespace norvi
