/*
 * Checks the autostart entry by its effects. One test has GIO launch the entry that was written
 * and looks at what the command received. Others switch the entry on and off and look at the files
 * and at isEnabled(), with an entry at the earlier path too. The last needs no file: it builds the
 * launch command from an environment it fills step by step.
 */
#include "platform/linux/AutostartEntry.h"

#include "support/Program.h"
#include "support/Testing.h"
#include "util/Files.h"

#include <QDir>
#include <QFileInfo>

namespace norvi {
namespace {

using testing::ElementsAre;

constexpr auto kLaunchEntry = "import sys; from gi.repository import Gio;"
                              "Gio.DesktopAppInfo.new_from_filename(sys.argv[1]).launch()";

TEST(AutostartEntry, TheDesktopRunsExactlyTheCommandWhateverItsCharacters)
{
    // The line break matters most: written raw, it would end the Exec line, and what follows would
    // read as a second Exec key.
    const QString odd = "a b\t\"c\" 'd' $HOME `id` \\n \\ %u 100% ;&\nExec=x 你好";
    const QString received = QDir::homePath() + "/received";
    // sh takes the argument after the script as $0, so the odd text is $1 and the file is $2.
    // printf %s adds no line break, which lets the file be compared byte for byte.
    AutostartEntry entry({"sh", "-c", R"(printf %s "$1" > "$2")", "sh", odd, received});
    ASSERT_TRUE(entry.setEnabled(true));

    // launch() does not wait for the command it starts, so the file has to be polled for
    // afterwards.
    outputOf("/usr/bin/python3", {"-c", kLaunchEntry, AutostartEntry::path()});
    EXPECT_TRUE(waitUntil([&] { return contentOf(received) == odd.toUtf8(); })) << contentOf(received).data();
}

TEST(AutostartEntry, ItComesAndGoesAndHeedsTheDesktopsOwnSwitch)
{
    AutostartEntry entry({"norvi"});
    EXPECT_TRUE(entry.setEnabled(false));
    // Each round begins switched off, the first by setEnabled(false) and the second by the Hidden
    // line of the round before. setEnabled(true) therefore has to get rid of that line, not just
    // find a file in place. The last switch is checked after the loop.
    for (const char* switchedOff : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        EXPECT_FALSE(entry.isEnabled());
        EXPECT_TRUE(entry.setEnabled(true) && entry.isEnabled());
        // Nothing is put between the two, so the switch is a line of its own only if the entry
        // ends with a line break.
        ASSERT_TRUE(writePrivateFile(entry.path(), contentOf(entry.path()) + switchedOff));
    }
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_TRUE(entry.setEnabled(false) && !QFile::exists(entry.path()));

    // A directory in the entry's place can be neither written nor removed as a file. Both calls
    // have to return false for this to pass.
    ASSERT_TRUE(QDir().mkpath(entry.path()));
    EXPECT_FALSE(entry.setEnabled(true) || entry.setEnabled(false));
}

TEST(AutostartEntry, TheEntryOfAnEarlierBuildIsNorvisOwnUntilItIsReplaced)
{
    AutostartEntry entry({"norvi"});
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entry.earlierPath()).path()));
    ASSERT_TRUE(writePrivateFile(entry.earlierPath(), "[Desktop Entry]\nType=Application\nExec=norvi\n"));
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_TRUE(entry.setEnabled(false) && !entry.isEnabled());
    EXPECT_FALSE(QFile::exists(entry.earlierPath()));

    ASSERT_TRUE(writePrivateFile(entry.earlierPath(), "[Desktop Entry]\nType=Application\nExec=norvi\n"));
    EXPECT_TRUE(entry.setEnabled(true) && entry.isEnabled());
    EXPECT_FALSE(QFile::exists(entry.earlierPath()));
}

TEST(AutostartEntry, TheCommandKeepsTheLauncherOrTheAddressesButNoKey)
{
    QProcessEnvironment environment;
    environment.insert("NORVI_DEEPGRAM_API_KEY", "secret");
    EXPECT_THAT(AutostartEntry::launchCommand("/bin/norvi", environment), ElementsAre("/bin/norvi"));

    // The variables add up from here on. In the last case the address is still set, yet the
    // launcher alone shapes the command, and its quoted path with a blank stays one argument.
    environment.insert("NORVI_CLOUD_URL", "https://example.com");
    EXPECT_THAT(AutostartEntry::launchCommand("/bin/norvi", environment),
                ElementsAre("env", "NORVI_CLOUD_URL=https://example.com", "/bin/norvi"));

    environment.insert("NORVI_LAUNCHER", R"("/my bin/norvi-local" --port 8000)");
    EXPECT_THAT(AutostartEntry::launchCommand("/bin/norvi", environment),
                ElementsAre("/my bin/norvi-local", "--port", "8000", "--", "/bin/norvi"));
}

} // namespace
} // namespace norvi
