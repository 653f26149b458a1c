/*
 * Runs norvi against its own norvi-local and acts as its user with keys and spoken audio. It
 * follows the program's progress by the lines that it logs. Waits for a reaction note the length
 * of the output first, so that lines from an earlier dictation do not count.
 */
#include "support/NorviProgram.h"

#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/SpokenAudio.h"
#include "support/Testing.h"

#include <QTest>

#include <iostream>

namespace norvi {

namespace {

// These must match the program's log word for word: all hotkeys are registered, the first chunk
// has arrived, live text was triggered, this press is ignored.
constexpr auto kHotkeysRegistered = "所有热键注册完成";
constexpr auto kFirstChunk = "首个切片已到达";
constexpr auto kLiveText = "onPartialText 触发: ";
constexpr auto kPressIgnored = "忽略本次按下";
constexpr int kCooldownMs = 250;

} // namespace

NorviProgram::NorviProgram()
    : NorviProgram(Options{})
{
}

// The initializer of m_token reads m_options and signs in through m_service, so both must stay
// declared before it.
NorviProgram::NorviProgram(Options options)
    : m_options(std::move(options))
{
    // Norvi moves the token to the credential store when it starts.
    Json settings = m_options.isFirstLaunch ? Json::object()
                                            : Json{{kOnboardingCompleted.key, true},
                                                   {kTutorialDisabled.key, true},
                                                   {kLoginToken.key, m_token}};
    // update() replaces whole top-level values; it does not merge nested objects.
    settings.update(m_options.settings);
    if (!settings.empty())
        writeHomeFile(".config/lumora/settings.json", encodeJson(settings));
    start();
}

NorviProgram::~NorviProgram()
{
    if (testing::Test::HasFailure())
        std::cout << m_program->output().right(20'000).toStdString();
}

void NorviProgram::restart(const std::function<void()>& meanwhile)
{
    EXPECT_EQ(m_program->terminate(), 0);
    meanwhile();
    start();
}

void NorviProgram::beginDictation(const QList<desktop::Key>& keys)
{
    // Like a user, it presses again when it was too soon after the last dictation.
    const auto isHeardAfterPress = [&] {
        const qsizetype seen = m_program->output().size();
        const auto hasLogged = [&](const char* line) { return m_program->output().indexOf(line, seen) >= 0; };
        desktop::hold(keys);
        // Stops at whichever line comes first, so an ignored press is retried at once instead of
        // after the full wait. On success the keys stay down, and the caller has to release them.
        if (waitUntil([&] { return hasLogged(kFirstChunk) || hasLogged(kPressIgnored); })
            && hasLogged(kFirstChunk))
            return true;
        desktop::release(keys);
        QTest::qWait(kCooldownMs); // which every release begins anew
        return false;
    };
    EXPECT_TRUE(waitUntil(isHeardAfterPress));
}

void NorviProgram::say(const QString& words)
{
    const qsizetype seen = m_program->output().size();
    speakIntoMicrophone(words);
    // The words must follow the marker directly, so the live text has to begin with them.
    EXPECT_TRUE(waitUntil([&] { return m_program->output().indexOf(kLiveText + words, seen) >= 0; }, 60s));
}

void NorviProgram::dictate(const QString& words)
{
    beginDictation();
    say(words);
    desktop::release(kHotkey);
}

int NorviProgram::totalWords()
{
    // -1 tells a missing count from a real 0.
    return m_service.call("GET", "/auth/mev2", m_token).value("/data/generate_words_total"_json_pointer, -1);
}

Program::Environment NorviProgram::environment() const
{
    // Asked for at every start, so a restarted service's new address reaches the next norvi.
    Program::Environment environment = m_service.variables();
    environment.insert(m_options.environment);
    return environment;
}

void NorviProgram::start()
{
    m_program.emplace(m_options.path, QStringList(), environment());
    EXPECT_TRUE(m_program->waitForOutput(kHotkeysRegistered));
    EXPECT_TRUE(desktop::waitForWindow("Norvi"));
}

} // namespace norvi
