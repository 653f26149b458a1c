/*
 * Runs the text input manager against real programs on an X11 desktop: a test opens a target
 * field, has text inserted or a selection read, and compares what the target then holds. The
 * fixture wires the manager to one X11Desktop, and a helper turns its callbacks into return
 * values. xclip plays the other program that owns or reads a selection, so that what happens to
 * the user's clipboard is seen from outside. Several tests stop a process for a while to see that
 * an insertion neither hangs nor arrives twice.
 */
#include "platform/linux/AtspiFocusFinder.h"
#include "platform/linux/X11Desktop.h"
#include "support/Desktop.h"
#include "support/FakeSoundServerProbe.h"
#include "support/LogCapture.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "textinput/TextInputMgr.h"
#include "util/Product.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>

#include <csignal>

namespace norvi {
namespace {

using enum TargetField::Kind;

// The characters take one to four bytes in UTF-8, and the emoji is a surrogate pair in a QString,
// so a path that splits or narrows characters shows up.
const QString kDictated = "héllo 你好 🎤";

/// What `ask` hands to its completion.
template <typename T, typename Ask>
T answerTo(Ask ask)
{
    // A missing answer becomes T(). For an optional text that looks the same as the answer that
    // nothing is selected.
    const Awaited<T> answer;
    ask(answer.completion());
    return answer.get().value_or(T());
}

struct RealTargets : testing::Test {
    RealTargets() { x11.accessibility.start(); }

    /// Gives the method.
    QString type(const QString& text = kDictated)
    {
        return answerTo<InsertionResult>([&](auto done) { textInput.inputTextToFocusedField(text, done); })
            .method;
    }

    ClipboardText clipboardText()
    {
        return answerTo<ClipboardText>([&](auto done) { x11.clipboard.readText(&textInput, done); });
    }

    /// Another program copies, and keeps running to serve it.
    void copyElsewhere(const QByteArray& content, const QString& type = "UTF8_STRING")
    {
        // With -quiet xclip stays in the foreground, so the started process itself owns the
        // selection and a test can stop it by its id. Otherwise it would fork, and the owner would
        // be a child that the test does not know.
        copier.emplace("xclip", QStringList{"-quiet", "-selection", "clipboard", "-t", type,
                                            writeHomeFile("copied", content)});
        // xclip takes the selection some time after its start. Without this wait a test could
        // still save or paste what was there before.
        ASSERT_TRUE(waitUntil([&] { return pasteElsewhere(type) == content; }));
    }

    static QByteArray pasteElsewhere(const QString& type = "UTF8_STRING")
    {
        // The output passes through a QString, so only content that is valid UTF-8 can be compared
        // this way. The image used below consists of ASCII characters.
        return outputOf("xclip", {"-o", "-selection", "clipboard", "-t", type}).toUtf8();
    }

    // The order counts: members are built from the top, and the later ones are handed parts of the
    // earlier ones. They go in reverse, so textInput is gone before the desktop and the clock it
    // works with.
    Settings settings;
    SystemClock clock;
    X11Desktop x11{clock};
    FakeSoundServerProbe soundServer;
    PermissionManager permissions{settings, clock, soundServer, x11.inputMonitor, x11.keySender};
    TextInputMgr textInput{x11.workspace, x11.accessibility, x11.clipboard, x11.keySender,
                           permissions,   settings,          clock};
    std::optional<Program> copier;
};

struct Target {
    const char* name;
    TargetField::Kind kind;
    const char* method;
    // Split at spaces into the arguments of setxkbmap: "us dvorak" is the layout us in its variant
    // dvorak.
    const char* layout = "us";
    // A field that is not accessible cannot take the text that way, so its rows expect the
    // clipboard even for Gtk and Qt.
    bool isAccessible = true;
};

struct EveryTarget : RealTargets, testing::WithParamInterface<Target> {};

TEST_P(EveryTarget, GetsTheExactTextInPlaceOfItsSelection)
{
    const Target target = GetParam();
    ASSERT_EQ(outputOf("setxkbmap", QString(target.layout).split(' ')), "");
    // The brackets mark the selection: the field opens as "é old z" with "old" selected, and
    // should end as "é héllo 你好 🎤! z".
    TargetField field(target.kind, {.text = "é [old] z", .isAccessible = target.isAccessible});
    copyElsewhere("earlier");

    EXPECT_EQ(type(), target.method);
    // By now nothing is selected, so this text lands at the caret. It comes out behind the first
    // one only if that insertion left the caret at its end.
    EXPECT_EQ(type("!"), target.method);
    const QString expected =
        QString(target.kind == vte || target.kind == xterm ? "%1!" : "é %1! z").arg(kDictated);
    EXPECT_EQ(field.waitForText(expected), expected);
    // This holds for the accessibility rows too: neither method may leave the dictated text on the
    // clipboard.
    EXPECT_EQ(clipboardText().text, "earlier");
}

// The clipboard rows depend on the layout because the paste is a key chord: on Dvorak the v sits
// on another key, and on the Russian layout no key types a Latin v. The row's name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, EveryTarget,
                         testing::Values(Target{"Gtk", gtk, "accessibility"},
                                         Target{"Qt", qt, "accessibility"},
                                         Target{"Chromium", chromium, "clipboard"},
                                         Target{"Vte", vte, "clipboard"}, Target{"Xterm", xterm, "clipboard"},
                                         Target{"XtermFrench", xterm, "clipboard", "fr"},
                                         Target{"GtkDvorak", gtk, "clipboard", "us dvorak", false},
                                         Target{"GtkRussian", gtk, "clipboard", "ru", false},
                                         Target{"QtRussian", qt, "clipboard", "ru", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RealTargets, ReadOnlyFieldsKeepTheirText)
{
    for (const TargetField::Kind kind : {gtk, qt}) {
        TargetField field(kind, {.text = "a [b] c", .isReadOnly = true});
        // Only "accessibility" is ruled out, since it would claim an insertion that a read-only
        // field cannot have taken. A paste is merely keys, which the field is free to ignore.
        EXPECT_NE(type(), "accessibility");
        EXPECT_EQ(field.text(), "a b c");
    }
}

TEST_F(RealTargets, ASlowTargetGetsTheTextAndAnImageSurvivesAClipboardManager)
{
    TargetField field(gtk, {.isAccessible = false, .keyDelayMs = 400});
    const QByteArray image = QByteArray("0123456789abcdef").repeated(100'000); // too large for one piece
    copyElsewhere(image, "image/png");
    // It fetches texts only: while xclip sends the image to one reader, it drops the requests of all others.
    const Program manager("sh",
                          {"-c", "fetch='timeout 1 xclip -o -selection clipboard'; while sleep 0.05; do "
                                 "$fetch -t TARGETS | grep UTF8 && $fetch; done >/dev/null 2>&1"});

    // The manager looks every 0.05 s and fetches the text once it is offered, long before a target
    // that is 400 ms late with its keys. Its fetch must not be taken for the target's: with the
    // image put back that early, the field would get no text.
    EXPECT_EQ(type(), "clipboard");
    EXPECT_EQ(field.waitForText(kDictated), kDictated);
    // The whole image is compared, so keeping only the texts or only the first piece of a large
    // content would fail here.
    EXPECT_TRUE(waitUntil([&] { return pasteElsewhere("image/png") == image; }));
}

TEST_F(RealTargets, EveryTypeIsKeptButNeverOverANewerCopy)
{
    TargetField field(gtk, {.isAccessible = false});
    // The clipboard takes ownership in setMimeData, so this is not deleted here.
    auto* password = new QMimeData;
    password->setText("hunter2");
    // The hint marks the content as a password. It has to come back together with the text; with
    // the text alone the password would turn into ordinary content that clipboard managers record.
    password->setData("x-kde-passwordManagerHint", "secret");
    QGuiApplication::clipboard()->setMimeData(password);
    ASSERT_TRUE(waitUntil([&] { return clipboardText().isSecret; }));
    type();
    EXPECT_EQ(clipboardText().text, "hunter2");
    EXPECT_TRUE(clipboardText().isSecret);

    // The offer makes this process the owner, then another program copies. The restore that
    // follows comes too late and has to do nothing, or it would replace the user's newer copy with
    // an older one.
    ASSERT_TRUE(answerTo<bool>(
        [&](auto done) { x11.clipboard.offer(Selection::clipboard, "text", &textInput, done, [] {}); }));
    copyElsewhere("newer");
    x11.clipboard.restore(Selection::clipboard, {{"UTF8_STRING", "older"}});
    EXPECT_EQ(clipboardText().text, "newer");
}

TEST_F(RealTargets, AFrozenTargetGetsTheTextOnceWhenItWakes)
{
    TargetField field;
    copyElsewhere("earlier");
    field.freeze();
    // The ticks show that the event loop keeps running while the insertion waits for the stopped
    // program. At 10 ms each, more than 20 stand for over 200 ms; a blocked thread would give
    // hardly any.
    int ticks = 0;
    Timer heartbeat(clock);
    heartbeat.startRepeating(10ms, [&] { ++ticks; });
    EXPECT_EQ(type(), "clipboard");
    EXPECT_GT(ticks, 20);
    // The old content is back although the target has not fetched anything yet. Its late paste
    // must still be answered with the dictated text, not with "earlier".
    EXPECT_EQ(clipboardText().text, "earlier");

    field.thaw();
    EXPECT_EQ(field.waitForText(kDictated), kDictated);
    type("!");
    EXPECT_EQ(field.waitForText(kDictated + '!'), kDictated + '!');
}

TEST_F(RealTargets, ATargetFrozenThroughTwoPastesGetsEachTextOnce)
{
    TargetField terminal(xterm);
    // Without -selection xclip works on the primary selection, which holds highlighted text.
    // Shift+Insert in xterm pastes from there, so this content has to survive the insertions as
    // well.
    const Program highlighter("xclip", {"-quiet", writeHomeFile("highlighted", "earlier")});
    ASSERT_TRUE(waitUntil([] { return outputOf("xclip", {"-o"}) == "earlier"; }));
    terminal.freeze();
    // Both pastes are still pending when the terminal wakes, and each has to be given its own
    // text. Answering both with the latest one would show "twotwo".
    type("one ");
    type("two");
    terminal.thaw();
    EXPECT_EQ(terminal.waitForText("one two"), "one two");
    EXPECT_EQ(outputOf("xclip", {"-o"}), "earlier");
}

TEST_F(RealTargets, AFrozenClipboardOwnerDoesNotStopTheText)
{
    TargetField field(gtk, {.isAccessible = false});
    copyElsewhere("earlier");
    const auto owner = static_cast<pid_t>(copier->process().processId());
    // The id is 0 when the process is not running, and kill with 0 would stop the test's own
    // process group.
    ASSERT_GT(owner, 0);
    kill(owner, SIGSTOP);
    // A stopped owner cannot hand over its content, so reading gives up with an empty text. The
    // insertion has to go on in the same way, without the earlier content.
    EXPECT_EQ(clipboardText().text, "");
    EXPECT_EQ(type(), "clipboard");
    kill(owner, SIGCONT);
    EXPECT_EQ(field.waitForText(kDictated), kDictated);
}

TEST_F(RealTargets, NorvisOwnFieldTakesTheTextWithoutAnAccessibilityBus)
{
    desktop::stop("accessibility");
    QLineEdit field;
    field.show();
    // Focus inside Qt is not enough: the workspace learns of the active window separately, and it
    // has to name this process before the insertion asks for the frontmost application.
    ASSERT_TRUE(waitUntil([&] {
        return field.hasFocus()
               && x11.workspace.frontmostApplication().value_or(RunningApplication()).id == kApplicationId;
    }));
    EXPECT_EQ(type(), "clipboard");
    EXPECT_EQ(field.text(), kDictated);
    EXPECT_EQ(clipboardText().text, "");
}

TEST_F(RealTargets, TheSelectionIsReadFromTheFrontmostApplicationOnly)
{
    using Selected = std::optional<QString>;
    const auto selected = [&] {
        return answerTo<Selected>([&](auto done) { textInput.getSelectedText(done); });
    };
    const auto copied = [&] {
        return answerTo<Selected>([&](auto done) { textInput.getSelectedTextBySimulatingCopy(done); });
    };
    LogCapture log;
    const TargetField first(gtk, {.text = "private [你好] words"});
    EXPECT_EQ(selected(), "你好");
    EXPECT_EQ(copied(), "你好");
    EXPECT_THAT(log.text(), testing::Not(HasText("private")));

    // The first field stays open with its text still selected. An answer of "你好" here would mean
    // that the selection came from a window in the background.
    const TargetField second(xterm);
    EXPECT_EQ(selected(), std::nullopt);
    EXPECT_EQ(copied(), std::nullopt);
}

TEST_F(RealTargets, TheCaretIsFoundInsideItsFieldAndAFrozenFieldGivesNothing)
{
    TargetField field(gtk, {.text = "some text"});
    const auto locate = [&](Duration limit) {
        return answerTo<FocusGeometry>(
            [&](auto done) { x11.accessibility.locateFocus(field.processId(), limit, &textInput, done); });
    };
    const FocusGeometry found = locate(10s);
    ASSERT_TRUE(found.caret && found.element);
    // The left edge is moved 30 pixels inwards, so a caret reported at the very start of the field
    // fails: it has to stand behind some of the text.
    EXPECT_TRUE(found.element->adjusted(30, 0, 0, 0).contains(found.caret->topLeft()));

    field.freeze();
    EXPECT_EQ(locate(100ms).element, std::nullopt);
}

TEST_F(RealTargets, ApplicationsAreKnownByTheirDesktopEntryElseByTheirWindow)
{
    x11.workspace.start();
    const QSignalSpy activations(&x11.workspace, &Workspace::applicationActivated);
    const QSignalSpy desktopChanges(&x11.workspace, &Workspace::virtualDesktopChanged);
    const TargetField plain;
    // It opens last and is therefore the frontmost one, while the plain field is only looked for
    // in the list.
    TargetField terminal(vte);

    const QList<RunningApplication> running = x11.workspace.runningApplications();
    EXPECT_THAT(running, testing::Contains(testing::Field(&RunningApplication::id, "Gtk-field")));
    const RunningApplication front = x11.workspace.frontmostApplication().value();
    EXPECT_EQ(front.id, "xfce4-terminal");
    EXPECT_EQ(front.name, "Xfce Terminal");
    EXPECT_EQ(front.processId, terminal.processId());
    EXPECT_FALSE(front.icon.pixmap(18).isNull());
    EXPECT_TRUE(waitUntil([&] { return activations.size() >= 2; }));

    outputOf("xdotool", {"set_desktop", "1"});
    EXPECT_TRUE(waitUntil([&] { return !desktopChanges.isEmpty(); }));
}

TEST_F(RealTargets, AnApplicationsIconIsBuiltOnceForEveryPress)
{
    const TargetField field; // its icon is the pixels on its window, as it has no desktop entry
    const RunningApplication first = x11.workspace.frontmostApplication().value();
    const RunningApplication again = x11.workspace.frontmostApplication().value();

    // Null icons all have the cache key 0, so without this check two missing icons would pass as
    // the same one.
    ASSERT_FALSE(first.icon.isNull());
    // A new icon at each press would leave another copy in Qt's pixmap cache whenever it is drawn.
    EXPECT_EQ(again.icon.cacheKey(), first.icon.cacheKey());
    for (const RunningApplication& running : x11.workspace.runningApplications()) {
        if (running.processId == first.processId)
            EXPECT_EQ(running.icon.cacheKey(), first.icon.cacheKey());
    }
}

TEST_F(RealTargets, ElementsAnswerOrReadAsAbsent)
{
    TargetField target(gtk, {.text = "some [text]"});
    AtspiFocusFinder finder;
    AtspiCalls calls = finder.beginCalls(QDeadlineTimer(60s));
    const AtspiElement application = finder.getAppRootElement(calls, target.processId()).value();
    const AtspiElement field = finder.getFocusedTextField(calls, application).value();
    const AtspiElement window = field.elementAttribute(atspi::kParent).value();

    // The lookup by position has to lead from the window back to the field whose centre was asked
    // for.
    EXPECT_EQ(window.elementAtPosition(field.rectAttribute(atspi::kFrame).value().center()).value().path(),
              field.path());
    // Five children are asked for and one exists: a range that reaches past the end is cut, not
    // refused.
    EXPECT_EQ(window.attributeValues(atspi::kChildren, 0, 5).value().size(), 1);
    EXPECT_EQ(window.attributeValueCount(atspi::kTitle), 0);
    EXPECT_FALSE(window.isAttributeSettable(atspi::kText));
    EXPECT_EQ(field.rectAttribute(atspi::kTitle), std::nullopt);
    // "some " takes the positions 0 to 4, so the selection starts at 5.
    EXPECT_EQ(field.rangeAttribute(atspi::kSelection).value().location, 5);
    EXPECT_EQ(field.actionNames(), QStringList("activate"));
    EXPECT_TRUE(field.actionDescription("activate"));
    EXPECT_TRUE(field.performAction("activate"));
    EXPECT_FALSE(field.performAction("explode"));
}

TEST_F(RealTargets, ApplicationsThatComeOrGoAfterTheFirstLookAreSeen)
{
    // One finder serves the whole test, so whatever it remembers from the first look must neither
    // hide a program that starts later nor keep one that has ended.
    AtspiFocusFinder finder;
    AtspiCalls calls = finder.beginCalls(QDeadlineTimer(60s));
    const auto isFound = [&](qint64 processId) {
        return finder.getAppRootElement(calls, processId).has_value();
    };
    std::optional<TargetField> first(std::in_place, gtk);
    // Read now, because reset() destroys the field that knows it.
    const qint64 gone = first->processId();
    ASSERT_TRUE(waitUntil([&] { return isFound(gone); }));

    TargetField second(qt);
    EXPECT_TRUE(waitUntil([&] { return isFound(second.processId()); }));
    first.reset();
    EXPECT_TRUE(waitUntil([&] { return !isFound(gone); }));
}

} // namespace
} // namespace norvi
