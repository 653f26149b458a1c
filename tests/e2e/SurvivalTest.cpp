/*
 * Takes away something the running program leans on, such as the sound server, the tray, the
 * accessibility bus, the keyring or room on the disk, and checks that dictation still works or
 * works again. The program runs as a process of its own and is judged by the text that reaches a
 * field, its word count, its output and its exit code. The desktop's services are shared with the
 * tests that follow, so whatever a test stops or changes has to be put back, by a scope guard
 * where the test might end early.
 */
#include "config/SettingKeys.h"
#include "support/Desktop.h"
#include "support/NorviProgram.h"
#include "support/TargetField.h"
#include "support/Testing.h"
#include "util/Files.h"

#include <QDir>
#include <QScopeGuard>

#include <linux/capability.h>
#include <sys/prctl.h>

namespace norvi {
namespace {

/// Into a new field, since GTK itself does not come back to a restarted accessibility bus.
void expectToDictate(NorviProgram& norvi)
{
    // Six words, which is what the total has to grow by below. Change the sentence and the number
    // together.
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
    // The key is let go while the sound server is still down, so the dictation has to end without
    // it.
    desktop::release(NorviProgram::kHotkey);
    desktop::start("sound");
    // Norvi has to be a client of the new server before the next dictation, which would otherwise
    // have no microphone.
    ASSERT_TRUE(waitUntil([] { return outputOf("pactl", {"list", "clients"}).contains("Norvi"); }, 60s));

    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, ReturnsToARestartedTrayAndDictates)
{
    // The icon is looked for inside the panel's own window, so it counts only once the tray has
    // taken it in.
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
    // The text arrived, but the count stayed at the 1 from the first dictation, so it was entered
    // in another way. With the bus back, the next one makes it 2.
    EXPECT_EQ(norvi.program().output().count(kByAccessibility), 1);

    desktop::start("accessibility");
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().output().count(kByAccessibility), 2);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, StaysSignedInAndDictatesWithoutAKeyring)
{
    desktop::stop("keyring");
    // Declared before the program, so it runs after the program is gone.
    const auto restore = qScopeGuard([] { desktop::start("keyring"); });
    NorviProgram norvi;
    // A fresh process has to find the login again without the keyring, not go on with what it had
    // in memory.
    norvi.restart();
    expectToDictate(norvi);
}

TEST(Survival, KeepsTheTokenWhileTheKeyringIsLockedAndSaysSo)
{
    const QString settings = configDirectory() + "/settings.json";
    NorviProgram norvi;
    // The token leaves the settings file some time after the start. Locking the keyring before
    // that would test another case.
    ASSERT_TRUE(waitUntil([&] { return !contentOf(settings).contains(kLoginToken.key); }));
    desktop::lockKeyring();
    expectToDictate(norvi);

    // Until now the program could go on with the token it had. After a restart it has to ask the
    // locked keyring.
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
    // The locked keyring must not have driven the token back into the plain settings file.
    EXPECT_FALSE(contentOf(settings).contains(kLoginToken.key));
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, ReadsTheTokenAgainOnceAKeyringThatWasAwayIsBackAndOutlivesItsRestart)
{
    const QString settings = configDirectory() + "/settings.json";
    NorviProgram norvi;
    ASSERT_TRUE(waitUntil([&] { return !contentOf(settings).contains(kLoginToken.key); }));
    // Tells the guard whether the keyring still has to be started, so that it isn't started twice
    // when the test gets past that point.
    bool isKeyringAway = true;
    const auto restore = qScopeGuard([&] {
        if (isKeyringAway)
            desktop::start("keyring");
    });
    // The callback runs between the old process and the new one, so the new one never sees the
    // keyring.
    norvi.restart([] { desktop::stop("keyring"); });
    const auto pressUntilLogged = [&](const QString& line) {
        desktop::hold(NorviProgram::kHotkey);
        desktop::release(NorviProgram::kHotkey);
        EXPECT_TRUE(norvi.program().waitForOutput(line));
    };
    pressUntilLogged("显示 Toast 提示: 无法访问钥匙环，稍后再试试");
    // A keyring out of reach must not be taken for a user who is signed out.
    EXPECT_THAT(norvi.program().output(), testing::Not(HasText("你还没登录")));

    desktop::start("keyring");
    isKeyringAway = false;
    pressUntilLogged("The keyring can be reached again");
    expectToDictate(norvi);

    // This time the keyring goes and returns under a running program. The restart after it shows
    // that the token can still be read.
    desktop::stop("keyring");
    desktop::start("keyring");
    expectToDictate(norvi);
    norvi.restart();
    expectToDictate(norvi);
    EXPECT_FALSE(contentOf(settings).contains(kLoginToken.key));
    EXPECT_EQ(norvi.program().terminate(), 0);
}

TEST(Survival, StartsAndDictatesWithFoldersThatCannotBeWritten)
{
    const QStringList folders{configDirectory(), dataDirectory(), documentsDirectory()};
    // Gives the write permission back however the test ends, since later tests need these folders.
    const auto restore = qScopeGuard([&] { outputOf("chmod", QStringList{"-R", "u+w"} + folders); });
    // Or else a program started by root could write to them all the same.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);

    NorviProgram norvi;
    // Empty output means that chmod had nothing to complain about.
    norvi.restart([&] { EXPECT_EQ(outputOf("chmod", QStringList{"-R", "a-w"} + folders), ""); });
    // Makes sure the folders really refuse a new file; otherwise the rest would pass without
    // showing anything.
    ASSERT_NE(Program("touch", {configDirectory() + "/probe"}).wait(), 0);
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);
}

/// Lays a small file system over each folder, with what the folder held, and fills it to the last byte.
class FullFolders {
public:
    explicit FullFolders(const QStringList& folders)
        : m_folders(folders)
    {
        // Status 1 is a failed copy, 2 a failed mount, and 3 means the filler fitted and the
        // folder isn't full. Writing 1M into 256k is meant to fail after taking all the room that
        // is left. The temporary copy is emptied after each folder, so nothing from one ends up in
        // the next.
        const QString script = R"(
            copy=$(mktemp -d) || exit 1
            trap 'rm -rf "$copy"' EXIT
            for folder; do
                cp -a "$folder/." "$copy" || exit 1
                mount -t tmpfs -o size=256k,mode=700 full "$folder" || exit 2
                cp -a "$copy/." "$folder" && find "$copy" -mindepth 1 -delete || exit 1
                head -c 1M /dev/zero >"$folder/filler" 2>/dev/null && exit 3
            done
            exit 0)";
        // The second "sh" becomes $0, so the loop starts at the first folder and skips none.
        m_status = Program("sh", QStringList{"-c", script, "sh"} + folders).wait();
    }

    // A lazy unmount works even while a program still has files open there. What the folder held
    // before then shows again.
    ~FullFolders()
    {
        for (const QString& folder : m_folders)
            Program("umount", {"--lazy", folder}).wait();
    }

    /// 2 when mounting is not allowed.
    int status() const { return m_status; }

private:
    const QStringList m_folders;
    int m_status = -1;
};

TEST(Survival, KeepsItsFilesWholeSaysSoAndDictatesOnAFullDisk)
{
    const QString settingsFile = configDirectory() + "/settings.json";
    const QStringList folders{configDirectory(), dataDirectory(), documentsDirectory()};
    // The folders have to exist before anything can be copied from them or mounted on them.
    std::ranges::for_each(folders, makePrivateDirectory);
    NorviProgram norvi;
    ASSERT_TRUE(waitUntil([&] { return !contentOf(settingsFile).contains(kLoginToken.key); }));

    // While Norvi is stopped, since it writes its settings again as its launch goes on.
    Json settings;
    // Empty until the settings are written, which the check below relies on. It is destroyed
    // before the program object, so the folders may be unmounted while Norvi still runs.
    std::optional<FullFolders> full;
    norvi.restart([&] {
        // As from an earlier version: Norvi adds the default when it starts.
        settings = parseJson(contentOf(settingsFile)).value();
        // The missing key makes Norvi write its settings at launch, and that write meets the full
        // disk.
        settings.erase(kOverlayPosition.key);
        if (writePrivateFile(settingsFile, encodeJson(settings)))
            full.emplace(folders);
    });
    ASSERT_TRUE(full) << "the settings could not be written";
    if (full->status() == 2)
        GTEST_SKIP() << "Mounting a file system needs root.";
    ASSERT_EQ(full->status(), 0);
    expectToDictate(norvi);
    EXPECT_EQ(norvi.program().terminate(), 0);

    EXPECT_TRUE(norvi.program().output().contains("设置无法保存：No space left on device"));
    // Still without the erased key: the failed write left the old file complete, neither cut short
    // nor half replaced.
    EXPECT_EQ(parseJson(contentOf(settingsFile)), settings);
    const QDir documents(documentsDirectory());
    const QStringList logs = documents.entryList({"lumora-*.log"});
    ASSERT_THAT(logs, testing::SizeIs(1));
    // A log that stopped in the middle of a line would lack the line break at its end.
    EXPECT_TRUE(contentOf(documents.filePath(logs[0])).endsWith('\n'));
}

} // namespace
} // namespace norvi
