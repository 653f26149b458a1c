/*
 * Checks word counts across scripts, and cuts that respect characters as a reader sees them.
 */
#include "util/Text.h"

#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Text, CountsWordsInMixedScripts)
{
    // In "你好，hello 123" the two ideographs, the full-width comma, "hello" and "123" make 5.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {" \n\u3000", 0},
        {"你好，hello 123", 5},
        {"3.14", 2},
        {"ひらがな 한국어", 2},
        {"re\u0301sume", 2},
        {"ＡＢＣ", 3},
        {"a𠀀b", 3},
        {"🎤 — !", 0},
        {"किताब ½", 2},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(countWords(text), words) << text;
}

TEST(Text, NeverCutsInsideACharacter)
{
    // Four characters, each of several code points but the last: an accented letter, a joined
    // family, a flag and an ideograph.
    const QString text = "e\u0301👨‍👩‍👧🇯🇵好";
    EXPECT_EQ(characterCount(text), 4);
    EXPECT_EQ(firstCharacters(text, 2), "e\u0301👨‍👩‍👧");
    EXPECT_EQ(lastCharacters(text, 2), "🇯🇵好");
    EXPECT_EQ(firstCharacters(text, 9), text);
    EXPECT_EQ(lastCharacters("", 1), "");
}

} // namespace
} // namespace norvi
