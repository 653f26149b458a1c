/*
 * Checks that decoding into a record accepts only the exact types, and that parsing refuses
 * extreme nesting.
 */
#include "util/Json.h"

#include "support/Testing.h"

namespace norvi {
namespace {

struct Sample {
    int count = 0;
    std::optional<QStringList> names;
};

void from_json(const Json& json, Sample& sample)
{
    // A missing `count` is an error, while `names` may be absent or null.
    sample = {requiredField<int>(json, "count"), optionalField<QStringList>(json, "names")};
}

TEST(Json, ReadsRecordsStrictly)
{
    const Result<Sample> sample = decodeJsonBytes<Sample>(R"({"count": -3, "names": ["你好"], "extra": 1})");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->count, -3);
    EXPECT_EQ(sample->names, QStringList{"你好"});
    EXPECT_EQ(decodeJsonBytes<Sample>(R"({"count": 1, "names": null})").value().names, std::nullopt);

    // Nothing is converted to fit: 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits.
    for (const char* text :
         {"", "<html>", "[]", "{}", R"({"count": "1"})", R"({"count": 1.5})", R"({"count": true})",
          R"({"count": 4294967297})", R"({"count": 1, "names": [1]})", R"({"count": 1} x)"})
        EXPECT_FALSE(decodeJsonBytes<Sample>(text)) << text;
}

TEST(Json, RefusesNestingThatWouldOverflowTheStack)
{
    // The brackets are balanced, so depth is the only objection.
    EXPECT_FALSE(parseJson(QByteArray(200'000, '[') + QByteArray(200'000, ']')));
}

} // namespace
} // namespace norvi
