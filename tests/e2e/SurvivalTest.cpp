#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/NorviProgram.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "util/Files.h"

#include <QScopeGuard>

#include <linux/capability.h>
#include <sys/prctl.h>

namespace norvi {
namespace {

/// Into a new field, since GTK itself does not come back to a restarted accessibility bus.
void expectToDictate(NorviProgram& norvi)
{
    const QString sentence = "we will meet again next week";
    const int words = norvi.totalWords();
    TargetField field;
    norvi.dictate(sentence);
    EXPECT_EQ(field.waitForText(sentence), sentence);
    EXPECT_TRUE(waitUntil([&] { return norvi.totalWords() == words + 6; }));
}

TEST(Survival, DictatesAgainAfterTheSoundServerRestartsInMidSentence)
{
    NorviProgram norvi;
    norvi.beginDictation();
    desktop::stop("sound");
    desktop::release(NorviProgram::kHotkey);
    desktop::start("sound");
    ASSERT_TRUE(waitUntil([] { return outputOf("pactl", {"list", "clients"}).contains("Norvi"); }, 60s));

    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, ReturnsToARestartedTrayAndDictates)
{
    const auto hasTrayIcon = [] {
        return outputOf("xwininfo", {"-tree", "-name", "panel"}).contains("norvi", Qt::CaseInsensitive);
    };
    NorviProgram norvi;
    ASSERT_TRUE(waitUntil(hasTrayIcon));
    desktop::stop("tray");
    desktop::start("tray");
    EXPECT_TRUE(waitUntil(hasTrayIcon));

    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, DictatesWithoutTheAccessibilityBusAndUsesItOnceItIsBack)
{
    constexpr auto kByAccessibility = "使用辅助功能API成功输入文字";
    NorviProgram norvi;
    expectToDictate(norvi);
    desktop::stop("accessibility");
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().output().count(kByAccessibility), 1);

    desktop::start("accessibility");
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().output().count(kByAccessibility), 2);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, StaysSignedInAndDictatesWithoutAKeyring)
{
    desktop::stop("keyring");
    const auto restore = qScopeGuard([] { desktop::start("keyring"); });
    NorviProgram norvi;
    norvi.restart();
    expectToDictate(norvi);
}

TEST(Survival, KeepsTheTokenWhileTheKeyringIsLockedAndSaysSo)
{
    const QString settings = configDirectory() + "/settings.json";
    NorviProgram norvi;
    ASSERT_TRUE(waitUntil([&] { return !contentOf(settings).contains(kLoginToken.key); }));
    desktop::lockKeyring();
    expectToDictate(norvi);

    norvi.restart();
    const auto pressUntilLogged = [&](const QString& line) {
        desktop::hold(NorviProgram::kHotkey);
        desktop::release(NorviProgram::kHotkey);
        EXPECT_TRUE(norvi.program().waitForOutput(line));
    };
    pressUntilLogged("钥匙环已锁定，解锁后再试试");
    desktop::unlockKeyring();
    pressUntilLogged("The keyring is unlocked again");
    expectToDictate(norvi);
    EXPECT_FALSE(contentOf(settings).contains(kLoginToken.key));
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, StartsAndDictatesWithFoldersThatCannotBeWritten)
{
    const QStringList folders{configDirectory(), dataDirectory(), documentsDirectory()};
    const auto restore = qScopeGuard([&] { outputOf("chmod", QStringList{"-R", "u+w"} + folders); });
    // Or else a program started by root could write to them all the same.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);

    NorviProgram norvi;
    norvi.restart([&] { EXPECT_EQ(outputOf("chmod", QStringList{"-R", "a-w"} + folders), ""); });
    ASSERT_NE(Program("touch", {configDirectory() + "/probe"}).wait(), 0);
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

} // namespace
} // namespace norvi
