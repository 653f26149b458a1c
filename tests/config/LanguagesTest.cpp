#include "config/LanguageConfigManager.h"
#include "config/LanguageManager.h"
#include "support/Testing.h"

namespace norvi {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

TEST(OutputLanguages, AnIncompleteEntryIsSkippedAndABadFileGivesNone)
{
    QByteArray plist = contentOf(":/norvi/LanguageConfig.plist");
    const size_t shipped = LanguageConfigManager().languages().size();
    plist.replace(plist.indexOf("<key>action"), 11, "<key>other");

    const LanguageConfigManager withoutFirst(writeHomeFile("a.plist", plist));
    ASSERT_EQ(withoutFirst.languages().size(), shipped - 1);
    EXPECT_EQ(withoutFirst.languages().front().code, "en");

    for (const QByteArray& bad : {QByteArray(), plist.first(300), QByteArray("<plist><array/></plist>")})
        EXPECT_THAT(LanguageConfigManager(writeHomeFile("b.plist", bad)).languages(), IsEmpty());
}

TEST(RecognitionLanguages, AnyBadEntryGivesTheFallbackList)
{
    const auto load = [](const char* json) {
        return LanguageManager(writeHomeFile("q.json", json)).languages();
    };

    EXPECT_EQ(LanguageManager().languages().front().value, "16k_en");
    EXPECT_THAT(load(R"({"eng_vice_types": [{"value": "a"}]})"), ElementsAre(RecognitionLanguage{"a", ""}));
    EXPECT_THAT(load(R"({"eng_vice_types": []})"), IsEmpty());
    for (const char* bad :
         {"{", "[]", "{}", R"({"eng_vice_types": [{"value": "a"}, {"value": "b", "n": 1}]})"})
        EXPECT_THAT(load(bad), ElementsAre(Field(&RecognitionLanguage::value, "16k_zh_en_2.0"))) << bad;
}

} // namespace
} // namespace norvi
