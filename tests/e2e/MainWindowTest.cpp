/*
 * Runs the whole application inside the test's process, against a norvi-local in a process of its
 * own, and works its windows as a user would. SetUp hands over the service's variables, marks the
 * onboarding as done and calls launch, which builds the application and points a WindowDriver at
 * its main window. The tests chain the driver's steps and turn to view models or the log where the
 * windows do not tell enough. Calling launch again is a restart: settings and service stay, the
 * application is new.
 */
#include "app/lumoraApp.h"
#include "support/Desktop.h"
#include "support/Keys.h"
#include "support/LocalServiceProgram.h"
#include "support/LogCapture.h"
#include "support/SpokenAudio.h"
#include "support/Testing.h"
#include "support/WindowDriver.h"
#include "ui/accountpage/AccountCenterViewModel.h"
#include "ui/kit/Look.h"
#include "ui/milestones/JourneyViewModel.h"
#include "ui/overlay/FloatingOverlayPanel.h"
#include "ui/tutorial/TutorialViewModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>

namespace norvi {
namespace {

constexpr auto kMaskedAccount = "ad***@example.com";
// Has to be a hotkey that the application registers by default, as no test here configures one.
const QList kGeneralKeys{desktop::Key::leftSuper, desktop::Key::leftShift};

/// The whole application in the test's process, against a real norvi-local.
struct MainWindow : testing::Test {
    void SetUp() override
    {
        // The static makes the installation happen once per process, although SetUp runs before
        // each test. Installed again, the handler would get itself back as the previous one and
        // call itself without end.
        static const QtMessageHandler usual = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                // Complaints from QML name a qrc: address, so one of them fails the test during
                // which it appears. The message is still passed on.
                EXPECT_THAT(message, testing::Not(HasText("qrc:")));
                usual(type, context, message);
            });
        // The application shares this process, so the variables go into the process's own
        // environment, and they must be there before launch() sets the application up.
        for (const auto& [name, value] : service.variables().asKeyValueRange())
            qputenv(qPrintable(name), value.toUtf8());
        writeHomeFile(".config/lumora/settings.json", R"({"OnboardingCompleted": true})");
        applyLook();
        launch();
    }

    // Also serves as a restart. emplace destroys the old application before it builds the next, so
    // the two never exist together. Until the last line `user` is still tied to the old window, so
    // it must not be used in between.
    void launch()
    {
        app.emplace(clock, [] { return Error(); });
        const auto starts = [this] { return log.text().count("所有热键注册完成"); };
        // The log keeps the lines of earlier launches, so a restart has to wait for one more: with
        // one line from the first launch, the count must reach two.
        const qsizetype earlier = starts();
        app->setup();
        // The hotkeys, which a dictation needs, are registered last.
        ASSERT_TRUE(waitUntil([&] { return app->appDelegate().mainWindow() && starts() > earlier; }));
        user.emplace(*app->appDelegate().mainWindow());
    }

    // Needs the sign-in sheet to be open, as it is after a launch without an account. The chain
    // stops at the first step that fails, and it asks the service for the code only after "Send
    // Code" was clicked. A failure prints the service's output and the log, and the result lets
    // the caller stop.
    bool signIn()
    {
        const bool isSignedIn = user->fill("Enter your email address", "ada@example.com")
                                && user->click("Send Code") && user->fill("Enter code", service.latestCode())
                                && user->click("Sign In") && user->sees(kMaskedAccount);
        EXPECT_TRUE(isSignedIn) << (service.program().output() + log.text()).toStdString();
        return isSignedIn;
    }

    /// Holds the hotkey over the practice area while the file is played into the microphone.
    bool dictatesIntoThePracticeArea(const QString& speech, const QString& expected)
    {
        // The driver finds the field by its placeholder, also when dictated text has taken its
        // place.
        const QString area = "Practice here using Norvi voice typing...";
        // The click gives the area the focus, without which the typed text would go elsewhere.
        if (!user->click("Dashboard") || !user->click(area))
            return false;
        desktop::hold(kGeneralKeys);
        // The call returns when the file has been played, so the hotkey is held for the whole of
        // the speech.
        outputOf("paplay", {"--device=microphone_feed", speech});
        desktop::release(kGeneralKeys);
        // Looks for a part of the text, as the area may still hold an earlier dictation.
        return waitUntil([&] { return user->find(area)->property("text").toString().contains(expected); });
    }

    // Leaves the sheet filled in but unsaved, so that a caller can see the save succeed or fail.
    // The search in capitals still has to find "XTerm", so it must ignore case. Callers open an
    // xterm window beforehand.
    bool fillInGroup(const QString& name)
    {
        return user->click("New Group") && user->fill("Enter group name", name)
               && user->fill("Prompt", "Be brief.") && user->click("Select Apps")
               && user->fill("Search application name or Bundle ID", "XTERM") && user->click("XTerm")
               && user->click("Done") && user->sees("Remove XTerm");
    }

    // Members are destroyed from the last to the first, so their order matters: the driver goes
    // before the application, the application before the clock and the service that it uses, and
    // the log goes last.
    LogCapture log;
    LocalServiceProgram service;
    SystemClock clock;
    std::optional<lumoraApp> app;
    std::optional<WindowDriver> user;
};

TEST_F(MainWindow, ASignInOutlastsARestartUntilTheUserSignsOut)
{
    // With the fields still empty, "Sign In" must complain and leave the sheet open, which
    // signIn() then goes on to use.
    ASSERT_TRUE(user->sees("Sign In to Norvi") && user->click("Sign In"));
    EXPECT_TRUE(user->sees("Please enter a valid email address."));
    ASSERT_TRUE(signIn());
    EXPECT_TRUE(user->seesNo("Sign In to Norvi"));

    // The account has to come back without a new sign-in, from what the first run has stored.
    launch();
    ASSERT_TRUE(user->sees(kMaskedAccount));
    ASSERT_TRUE(user->click("Account Menu") && user->click("Sign Out"));
    ASSERT_TRUE(user->sees("Sign In to Norvi"));
    user->press("Escape");
    EXPECT_TRUE(user->seesNo("Sign In to Norvi") && user->sees("Not Signed In"));
    // The sheet can be opened again after Escape, and its own button closes it too.
    EXPECT_TRUE(user->click("Sign In") && user->click("Close") && user->seesNo("Sign In to Norvi"));
}

TEST_F(MainWindow, AtAFirstLaunchTheSignInAndTheFirstDictationComeAfterTheOnboardingAndTheTutorial)
{
    const QString speech = writeHomeFile("speech.wav", spokenWav("good morning how are you today"));
    // Gives null while no tutorial is shown, so it can be polled. The window is looked up at each
    // call, so that no pointer is kept beyond its life.
    const auto tutorialShown = [] {
        QQuickWindow* window = shownWindow("Norvi Tutorial");
        return window ? window->property("tutorial").value<TutorialViewModel*>() : nullptr;
    };
    // SetUp has already launched with the onboarding done. That application is ended before the
    // settings are rewritten, because launch() would end it only afterwards, when it could still
    // store values of its own.
    app.reset();
    writeHomeFile(".config/lumora/settings.json", "{}");
    launch();
    ASSERT_TRUE(user->sees("Dashboard") && desktop::waitForWindow("Norvi"));
    // A launch without an account otherwise opens the sign-in. Here it has to wait until the
    // onboarding and the tutorial are over.
    EXPECT_FALSE(user->find("Sign In to Norvi"));
    outputOf("xdotool",
             {"windowactivate", "--sync", desktop::findWindow("Norvi"), "key", "Return", "Return"});
    ASSERT_TRUE(waitUntil([&] { return tutorialShown(); }));
    EXPECT_FALSE(user->find("Sign In to Norvi"));

    // The spotlight is on the capsule, inside the margin that its window keeps for the shadow, and the
    // capsule then pulses.
    QWindow* overlay = shownWindow("Norvi Overlay");
    ASSERT_TRUE(overlay);
    // The spy starts before the frames are compared, so that a pulse during the comparison is not
    // missed.
    const QSignalSpy resized(overlay, &QWindow::widthChanged);
    // The overlay's position counts from the corner of the whole desktop, the tutorial's frame
    // from the corner of its screen. On a screen that begins at x = 1440, an overlay at 1500 with
    // a margin of 20 gives 1500 + 20 - 1440 = 80.
    const QPoint screen = shownWindow("Norvi Tutorial")->screen()->geometry().topLeft();
    const int shadow = int(FloatingOverlayPanel::kShadowMargin);
    EXPECT_EQ(tutorialShown()->property("floatingWindowFrame").toRectF().toRect(),
              overlay->geometry().marginsRemoved({shadow, shadow, shadow, shadow}).translated(-screen));
    EXPECT_TRUE(tutorialShown()->property("showNeverAgainButton").toBool());
    const int restingWidth = overlay->width();
    // One recorded width above the resting one is enough. The current width would not do, since
    // the capsule may have shrunk again by the time it is read.
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::any_of(
            resized, [&](const QVariantList& width) { return width[0].toInt() > restingWidth; });
    }));
    ASSERT_TRUE(desktop::closeByKey("Norvi Tutorial", "Escape"));

    ASSERT_TRUE(signIn());
    EXPECT_TRUE(dictatesIntoThePracticeArea(speech, "how are you")) << log.text().toStdString();
    ASSERT_TRUE(user->click("View Tutorial") && waitUntil([&] { return tutorialShown(); }));
    // The choice never to see the tutorial again belongs to the one shown by itself. Opened from
    // the dashboard, it comes without that button.
    EXPECT_FALSE(tutorialShown()->property("showNeverAgainButton").toBool());
}

TEST_F(MainWindow, TheStartAfterARestartForThePermissionsOffersTheOnboardingOnce)
{
    app.reset();
    // The onboarding counts as completed, so it is the second flag alone that brings the welcome
    // back.
    writeHomeFile(".config/lumora/settings.json",
                  R"({"OnboardingCompleted": true, "NeedsRestartAfterPermissions": true})");
    launch();
    ASSERT_TRUE(user->sees("Welcome to Norvi"));
    // The flag is already cleared while the welcome is on show, so the next start goes straight to
    // the sign-in.
    EXPECT_FALSE(Settings().get(kNeedsRestartAfterPermissions));

    launch(); // which quits with the onboarding on screen, and none of its views may complain
    ASSERT_TRUE(user->sees("Sign In to Norvi"));
    EXPECT_FALSE(user->find("Welcome to Norvi"));
}

TEST_F(MainWindow, TheUserMenuOpensTheAccountCentreOnTheUsersOwnPage)
{
    ASSERT_TRUE(signIn() && user->click("Account Menu") && user->click("Account Center"));
    ASSERT_TRUE(waitUntil([] { return shownWindow("Norvi Account"); }));
    auto* account = shownWindow("Norvi Account")->property("account").value<AccountCenterViewModel*>();
    ASSERT_TRUE(waitUntil([&] { return account->state() == AccountCenterViewModel::Loaded; }, 60s));
    // evaluate() answers through a completion, and Awaited holds the answer until get() hands it
    // out. No answer turns into an empty text, so the caller simply polls again.
    const auto pageText = [account] {
        const Awaited<Json> text;
        account->page()->evaluate("document.body.innerText", text.completion());
        return textOf(text.get().value_or(""));
    };
    // Polled, because the address may appear in the page only after the state has become Loaded.
    EXPECT_TRUE(waitUntil([&] { return pageText().contains("ada@example.com"); }));

    ASSERT_TRUE(user->click("Close"));
    EXPECT_TRUE(waitUntil([] { return !shownWindow("Norvi Account"); }));
    EXPECT_TRUE(user->click("Account Menu") && user->sees("Sign Out"));
}

TEST_F(MainWindow, AHotWordIsCutToTenCharactersAddedAndDeleted)
{
    ASSERT_TRUE(signIn());
    // The third argument is what the field must hold after the typing: "Kubernetes12" has twelve
    // characters, and the limit of ten leaves "Kubernetes".
    ASSERT_TRUE(user->click("Hotwords") && user->fill("Enter hotword", "Kubernetes12", "Kubernetes")
                && user->click("Add"));
    EXPECT_TRUE(user->sees("1/50 hotwords") && user->sees("Kubernetes") && user->sees("Low"));
    ASSERT_TRUE(user->click("Edit") && user->click("Delete Kubernetes"));
    EXPECT_TRUE(user->sees("No hotwords yet, please add one"));
}

TEST_F(MainWindow, ADictationReachesThePracticeAreaAndTheNextOneUsesANewHotWord)
{
    const QString speech = writeHomeFile("speech.wav", spokenWav("good morning how are you today"));
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(dictatesIntoThePracticeArea(speech, "how are you")) << log.text().toStdString();
    // The dictated words count towards the milestone, so the full 300 are no longer missing.
    EXPECT_TRUE(user->seesNo(R"(300 words until "First Voice")"));

    // The hot word differs from the "you" of the first dictation in its capitals only, so "YOU" in
    // the second shows that the new list was used without a restart.
    ASSERT_TRUE(user->click("Hotwords") && user->fill("Enter hotword", "YOU") && user->click("Add")
                && user->sees("1/50 hotwords"));
    EXPECT_TRUE(dictatesIntoThePracticeArea(speech, "how are YOU")) << log.text().toStdString();
}

TEST_F(MainWindow, TheLimitOfAHotWordWaitsForTheEndOfAComposition)
{
    // Eight characters leave room for two more under the limit of ten.
    ASSERT_TRUE(user->click("Close") && user->click("Hotwords") && user->fill("Enter hotword", "12345678"));
    QQuickItem* field = user->find("Enter hotword");

    QInputMethodEvent halfway("shu ru", {});
    // Commits three characters while "shu ru" is still being composed. That makes eleven, one over
    // the limit, but cutting the text now would disturb the composition, so the preedit must
    // survive.
    halfway.setCommitString("语音和");
    QCoreApplication::sendEvent(field, &halfway);
    // Lets queued work run, so that a cut which was merely put off to the event loop would show
    // here.
    QCoreApplication::processEvents();
    EXPECT_EQ(field->property("preeditText").toString(), "shu ru");

    // An event without preedit text ends the composition. The field has received 8 + 3 + 2 = 13
    // characters, of which the first ten remain: the eight digits and the first two of the
    // committed characters.
    QInputMethodEvent end;
    end.setCommitString("输入");
    QCoreApplication::sendEvent(field, &end);
    EXPECT_TRUE(user->sees("12345678语音")) << field->property("text").toString().toStdString();
}

TEST_F(MainWindow, AGroupIsCreatedWithAPickedApplicationEditedAndDeleted)
{
    ASSERT_TRUE(signIn());
    const Program terminal("xterm", {"-T", "Shell", "-geometry", "10x2+0+0"});
    ASSERT_TRUE(desktop::waitForWindow("Shell"));
    // The terminal's window has come up since the launch, so the main window is brought forward
    // again before it is used.
    app->appDelegate().openMainWindow();

    // The "Save" button disappears with the sheet, which shows that the save went through.
    ASSERT_TRUE(user->click("Vavov Arodur") && fillInGroup("Shells") && user->click("Save")
                && user->seesNo("Save"));
    ASSERT_TRUE(user->click("Shells") && user->sees("XTerm") && user->sees("Be brief."));
    ASSERT_TRUE(user->click("Edit Group") && user->fill("Enter group name", "Consoles")
                && user->click("Save"));
    // Saving an edit returns to the group's own page, so "Back" is needed to find the new name in
    // the list.
    ASSERT_TRUE(user->seesNo("Save") && user->sees("Consoles") && user->click("Back")
                && user->click("Consoles"));
    // The first click asks for confirmation and the second one gives it.
    ASSERT_TRUE(user->click("Delete Group") && user->click("Delete"));
    EXPECT_TRUE(user->sees("App Groups") && user->seesNo("Consoles"));
}

TEST_F(MainWindow, TheJourneyOpensOverTheDashboardAndEscapeClosesIt)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(user->sees(R"(300 words until "First Voice")") && user->click("View Journey"));
    ASSERT_TRUE(user->click("Total Transcribed: 0 words"));
    // Without a single word no milestone is reached, so there is nothing to share.
    EXPECT_FALSE(user->find("Share Milestone")->isEnabled());
    user->press("Escape");
    // The button underneath can be clicked again only if Escape has closed the journey. "Close" is
    // then tried as the other way out.
    EXPECT_TRUE(user->click("View Journey") && user->click("Close") && user->sees("View Journey"));
}

TEST_F(MainWindow, AMilestoneIsCopiedFromTheShareMenu)
{
    ASSERT_TRUE(user->click("Close") && user->click("View Journey") && user->sees("Share Milestone"));
    // Sets 300 words on the view model itself, enough for "First Voice", so that there is a
    // milestone to share without an account or a long dictation.
    user->topWindow()
        .property("viewModel")
        .value<JourneyViewModel*>()
        ->setProgress(AchievementService::makeProgress(300, {}));
    ASSERT_TRUE(user->click("Share Milestone") && user->sees("Email") && user->click("Copy"));
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text().contains("First Voice"); }));
}

TEST_F(MainWindow, WithTheServiceDownEveryPageStaysUsableAndKeepsWhatWasTyped)
{
    ASSERT_TRUE(signIn());
    const Program terminal("xterm", {"-T", "Shell", "-geometry", "10x2+0+0"});
    ASSERT_TRUE(desktop::waitForWindow("Shell"));
    app->appDelegate().openMainWindow();
    // The service ends after the sign-in and with the windows open, so it is the later requests
    // that fail.
    service.program().terminate();

    // The second click shows that the failed first one has left the button usable.
    ASSERT_TRUE(user->click("Refresh") && user->click("Refresh"));
    ASSERT_TRUE(user->click("Hotwords") && user->fill("Enter hotword", "Norvi") && user->click("Add"));
    ASSERT_TRUE(user->sees("Notice") && user->click("OK"));
    // A word that could not be added must stay in the field, so that it need not be typed again.
    EXPECT_EQ(user->find("Enter hotword")->property("text").toString(), "Norvi");

    ASSERT_TRUE(user->click("Vavov Arodur") && user->sees("No app groups created yet"));
    ASSERT_TRUE(fillInGroup("Shells") && user->click("Save"));
    // The failed save leaves the sheet open with its content, and the account is still signed in
    // after "Cancel".
    EXPECT_TRUE(user->sees("saveError") && user->sees("Be brief."));
    EXPECT_TRUE(user->click("Cancel") && user->sees(kMaskedAccount));
}

TEST_F(MainWindow, AStartWithTheServiceDownTellsThatHotWordsAndTheWordTotalAreMissingAndOffersToTryAgain)
{
    ASSERT_TRUE(signIn());
    // Ended before the restart, so the new run can load nothing from it.
    service.program().terminate();
    launch();

    ASSERT_TRUE(user->sees(kMaskedAccount) && user->click("View Journey"));
    ASSERT_TRUE(user->sees("Unable to load your word total") && user->sees("Retry"));
    // A total that failed to load must not pass for a total of zero. The same goes for the empty
    // list of hot words below.
    EXPECT_TRUE(user->seesNo("Total Transcribed: 0 words"));
    ASSERT_TRUE(user->click("Close") && user->click("Hotwords") && user->sees("Unable to load hotwords"));
    EXPECT_TRUE(user->seesNo("No hotwords yet, please add one"));

    // The error is on screen before and after "Retry", so it cannot show that anything was tried.
    // One more failure in the log does.
    const auto failures = [this] { return log.text().count("获取热词列表失败"); };
    const qsizetype earlier = failures();
    ASSERT_TRUE(user->click("Retry"));
    EXPECT_TRUE(waitUntil([&] { return failures() > earlier; }) && user->sees("Unable to load hotwords"));

    ASSERT_TRUE(user->click("Vavov Arodur"));
    EXPECT_TRUE(user->sees("No app groups created yet")) << "the page says nothing of a failed load";
}

TEST_F(MainWindow, TheLiveTestShowsWhatWasSaidOrWhyItCannot)
{
    const QString speech = writeHomeFile("speech.wav", spokenWav("good morning how are you today"));
    ContentViewModel& content = app->appDelegate().mainContent().viewModel();
    content.select(ContentViewModel::MenuItem::testing);
    content.pageModel()->setProperty("engineModelType", "16k_zh"); // which norvi-local refuses
    ASSERT_TRUE(user->click("Close") && user->click("Start Test") && user->sees("Recognition Failed"));
    EXPECT_TRUE(user->sees("Error Info") && user->click("Reset") && user->seesNo("Error Info"));

    // The same page is used again, so the run also shows that a failure followed by "Reset" does
    // not block the next test.
    content.pageModel()->setProperty("engineModelType", "16k_zh_en_2.0");
    ASSERT_TRUE(user->click("Start Test") && user->sees("Running"));
    // Returns when the file has been played, so "Stop Test" comes after the last word.
    outputOf("paplay", {"--device=microphone_feed", speech});
    ASSERT_TRUE(user->click("Stop Test") && user->sees("Recognition Succeeded"));
    EXPECT_THAT(user->find("Final recognition result will appear here...")->property("text").toString(),
                HasText("good morning"));
}

} // namespace
} // namespace norvi
