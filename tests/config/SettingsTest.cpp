#include "config/Settings.h"

#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace norvi {
namespace {

QString writeSettings(const QByteArray& content)
{
    return writeHomeFile(".config/lumora/settings.json", content);
}

TEST(Settings, KeepsEachKindOfValueAcrossARestart)
{
    const QDateTime date({2026, 5, 1}, {8, 15, 30, 250});
    {
        Settings settings;
        settings.set(kUserName, "李 Ann");
        settings.set(kSoundEffects, false);
        settings.set(kTextCorrectionEnabled, true);
        settings.set(kTutorialShownCount, 2);
        settings.set(kMicrophoneCheckedTime, date);
        settings.set(kOutputLanguage, "fr");
        settings.remove(kOutputLanguage);
    }
    const Settings settings;
    EXPECT_EQ(settings.get(kUserName), "李 Ann");
    EXPECT_FALSE(settings.get(kSoundEffects));
    EXPECT_TRUE(settings.get(kTextCorrectionEnabled));
    EXPECT_EQ(settings.get(kTutorialShownCount), 2);
    EXPECT_EQ(settings.get(kMicrophoneCheckedTime), date);
    EXPECT_EQ(settings.get(kOutputLanguage), "default");
    EXPECT_THAT(contentOf(settings.path()),
                testing::AllOf(HasText(R"(effects": "false")"), HasText(R"(enabled": true)")));
    EXPECT_TRUE(isPrivate(settings.path()));
}

TEST(Settings, ASwitchLeavesItsFallbackOnlyForTheExactText)
{
    const Settings settings(writeSettings(R"({"/audio/enable_sound_effects": "no",
        "/lumora/over_over/enable": "TRUE", "/lumora/developer/mode_enabled": true})"));
    EXPECT_TRUE(settings.get(kSoundEffects));
    EXPECT_FALSE(settings.get(kOverOverEnabled));
    EXPECT_FALSE(settings.get(kDeveloperMode));
}

TEST(Settings, DefaultsFillOnlyKeysThatHoldNoText)
{
    Settings(writeSettings(R"({"/lumora/floating_window/position": "nowhere",
        "/lumora/speech/realtime_timeout": 9, "/lumora/local_asr/enabled": [], "unknown": 1})"))
        .registerDefaultSettings();

    const Settings settings;
    EXPECT_EQ(settings.stored(kOverlayPosition), "nowhere");
    EXPECT_EQ(settings.stored(kRealtimeTimeout), "9");
    EXPECT_EQ(settings.stored(kRecognitionType), "16k_en");
    EXPECT_TRUE(settings.get(kLocalAsrEnabled));
    EXPECT_THAT(contentOf(settings.path()), HasText("unknown"));
}

TEST(Settings, ADamagedFileIsSetAside)
{
    const QString path = writeSettings(R"({"/user/name": "An)");
    Settings settings(path);
    settings.set(kUserName, "Bo");

    EXPECT_EQ(contentOf(path + ".damaged"), R"({"/user/name": "An)");
    EXPECT_EQ(Settings(path).get(kUserName), "Bo");
}

TEST(Settings, ASaveThatFailsIsAnnouncedOnceUntilOneSucceeds)
{
    const QString blocker = writeHomeFile("blocked", "a file where the folder belongs");
    Settings settings(blocker + "/settings.json");
    const QSignalSpy failures(&settings, &Settings::saveFailed);
    settings.set(kUserName, "Ann");
    settings.set(kUserName, "Bob");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures[0][0].toString().isEmpty());
    EXPECT_EQ(settings.get(kUserName), "Bob");

    QFile::remove(blocker);
    settings.set(kUserName, "Cy");
    EXPECT_THAT(contentOf(settings.path()), HasText("Cy"));
    QFile::remove(settings.path());
    ASSERT_TRUE(QDir().mkpath(settings.path()));
    settings.set(kUserName, "Di");
    EXPECT_EQ(failures.size(), 2);
}

} // namespace
} // namespace norvi
