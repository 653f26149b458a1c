/*
 * Checks which words are suggested for dictation and how dictated text is corrected. Suggestions
 * combine the clipboard, the preset category of the frontmost application and the account's cached
 * hot words; corrections use the aliases of the presets and a list passed in. A test installs
 * presets as the user's cached file before its first question, sets the application or clipboard
 * through fakes, and compares the resulting words or text.
 */
#include "hotwords/DictationVocabulary.h"

#include "hotwords/ClipboardCandidates.h"
#include "hotwords/HotWordsTest.h"
#include "support/FakeClipboard.h"
#include "support/FakeWorkspace.h"
#include "util/Files.h"

#include <QDir>

namespace norvi {
namespace {

// Padded and blank entries test trimming. "cute" is an alias in two categories, and the later one,
// Qt, is expected to win. The raw string leaves the JSON escape intact, so "$1\\1" is read as
// $1\1.
constexpr auto kPresets = R"json({"version": "9", "updated_at": "", "categories": [
    {"id": "a", "name": "", "apps": {"macos": ["org.kde*", "vim"], "windows": []}, "words": [" Plasma ", ""],
     "aliases": {"Old": ["cute"], "$1\\1": ["price (tag)"], "诺维": ["挪威", " "]}},
    {"id": "b", "name": "", "apps": {"macos": ["bare"], "windows": []}, "words": [],
     "aliases": {"Qt": [" CUTE "]}},
    {"id": "general", "name": "", "apps": {"macos": [], "windows": []}, "words": ["Usual"]}]})json";

struct Vocabulary : HotWordsTest {
    static void install(const QByteArray& presets)
    {
        EXPECT_TRUE(writePrivateFile(PresetHotwords::presetCacheFileURL(), presets));
    }

    QStringList wordsFor(const QString& applicationId)
    {
        workspace.frontmost = RunningApplication{applicationId};
        return *outcomeOf<QStringList>(
            [&](auto done) { vocabulary.hotWordsForFrontmostApp(&workspace, done); });
    }

    FakeWorkspace workspace;
    FakeClipboard clipboard;
    DictationVocabulary vocabulary{manager, workspace, clipboard};
};

TEST_F(Vocabulary, TheApplicationChoosesTheCategory)
{
    install(kPresets);
    // A trailing star matches any continuation, including none, so "org.kde*" covers "org.kde"
    // itself.
    for (const char* id : {"org.kde", "org.kde.kate", "vim"})
        EXPECT_EQ(wordsFor(id), QStringList{"Plasma"}) << id;
    // Without a star the match is exact and case-sensitive. "bare" does match category b, but that
    // has no words, so the general ones serve.
    for (const char* id : {"vim2", "Vim", "bare", ""})
        EXPECT_EQ(wordsFor(id), QStringList{"Usual"}) << id;
}

TEST_F(Vocabulary, TheClipboardComesFirstUnlessSecretAndIsNeverPrinted)
{
    install(kPresets);
    list(QStringList{"Plasma"} + numberedWords(40));
    refresh();
    clipboard.copy("hunter2");
    // The list stops at 30: one clipboard word, Plasma once although both the presets and the
    // account hold it, and w0 to w27.
    EXPECT_EQ(wordsFor("vim"), (QStringList{"hunter2", "Plasma"} + numberedWords(28)));
    EXPECT_THAT(log.text(), testing::Not(HasText("hunter2")));

    clipboard.isSecret = true;
    EXPECT_EQ(wordsFor("vim").first(), "Plasma");
}

TEST_F(Vocabulary, OnlyShortPlainTextGivesCandidates)
{
    // Text of up to 150 characters is considered: "word " with 145 dots just fits, and one more
    // dot gives nothing. Short words may also be offered joined, as "helloworld", and ten Chinese
    // characters are cut after the eighth.
    const std::pair<QString, QStringList> cases[] = {
        {" hello world\n", {"helloworld", "hello", "world"}},
        {"one\ntwo to three four", {"one", "two", "three"}},
        {"12 34", {"1234"}},
        {"一二三四五六七八九十\n中Latin文 再来", {"一二三四五六七八", "九十"}},
        {"word " + QString(145, '.'), {"word"}},
        {"word " + QString(146, '.'), {}},
        {"https://example.org", {}},
        {"ann@example.org", {}},
        {"12٣4", {}},
        {"x", {}},
    };
    for (const auto& [text, candidates] : cases)
        EXPECT_EQ(sniffClipboardCandidateWords(text), candidates) << text.toStdString();
}

TEST_F(Vocabulary, AliasesAndCapitalsAreCorrectedAsWholePlainWords)
{
    install(kPresets);
    // A hyphen or comma ends a word, but a letter, digit or underscore next to it prevents the
    // match. Chinese aliases match inside running text. The replacement $1\1 must come out
    // literally, not as a group reference.
    const std::pair<QString, QString> cases[] = {
        {"Cute, cute-6 acute cute_ cute6", "Qt, Qt-6 acute cute_ cute6"},
        {"the Price (Tag).", R"(the $1\1.)"},
        {"我用挪威写字", "我用诺维写字"},
        {"IPHONE iphones c++ cxx", "iPhone iphones C++ cxx"},
    };
    for (const auto& [heard, corrected] : cases)
        EXPECT_EQ(vocabulary.applyHotwordCorrections(heard, {"iPhone", "", "C++"}), corrected);
}

TEST_F(Vocabulary, TheBuiltInPresetsServeWhenTheUsersAreUnusable)
{
    install(R"({"version": "9", "categories": []})");
    EXPECT_THAT(wordsFor("org.gnome.Terminal"), testing::Contains("systemctl"));
    EXPECT_THAT(wordsFor("unknown"), testing::Contains("Norvi"));
    EXPECT_EQ(vocabulary.applyHotwordCorrections("on git hub", {}), "on GitHub");
}

TEST_F(Vocabulary, MissingPresetsAreLookedForAgain)
{
    const QString before = QDir::currentPath();
    // The file written below is found relative to the current directory, which therefore has to be
    // the home directory.
    QDir::setCurrent(QDir::homePath());
    PresetHotwords presets(":/missing");
    EXPECT_TRUE(presets.wordsFor("vim").isEmpty());
    writeHomeFile("lumora/preset_hotwords.json", "{}");
    // "{}" is found but fails to parse. Like the missing file before it, this failure is not
    // remembered, so the same object picks up the good presets written next.
    EXPECT_TRUE(presets.aliasMap().isEmpty());
    writeHomeFile("lumora/preset_hotwords.json", kPresets);
    EXPECT_EQ(presets.wordsFor(""), QStringList{"Usual"});
    EXPECT_THAT(log.text(), testing::AllOf(HasText("未找到内置"), HasText("解析内置热词失败")));
    QDir::setCurrent(before);
}

} // namespace
} // namespace norvi
