#include "config/PropertyList.h"

#include "support/Testing.h"

namespace norvi {
namespace {

/// A string object of the binary form: ASCII, or UTF-16 when `units` is 2.
QByteArray stringObject(const QByteArray& bytes, int units = 1)
{
    return char((units == 1 ? 0x50 : 0x60) | (bytes.size() / units)) + bytes;
}

/// The binary form of a dictionary with one entry, whose key and value are the objects given.
QByteArray binaryDictionary(const QByteArray& key, const QByteArray& value)
{
    QByteArray list = "bplist00";
    const QByteArrayList objects{"\xd1\x01\x02", key, value};
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets += char(list.size());
        list += object;
    }
    const auto tableOffset = char(list.size());
    list += offsets;
    list += QByteArray(6, '\0') + "\x01\x01" + QByteArray(7, '\0') + "\x03" + QByteArray(8, '\0')
            + QByteArray(7, '\0') + tableOffset;
    return list;
}

TEST(PropertyList, ReadsTheBinaryForm)
{
    const Result<Json> read =
        parsePropertyList(binaryDictionary(stringObject("name"), stringObject(QByteArray("\0x\0y", 4), 2)));
    ASSERT_TRUE(read) << read.error().description.toStdString();
    EXPECT_EQ(*read, Json({{"name", "xy"}}));
}

TEST(PropertyList, RefusesABinaryStringWithANulInItOrCutShort)
{
    const QByteArray nul("a\0b", 3);
    const QByteArray plain = binaryDictionary(stringObject("name"), stringObject("x"));
    for (const QByteArray& list : {
             binaryDictionary(stringObject(nul), stringObject("x")),
             binaryDictionary(stringObject(QByteArray("\0a\0\0", 4), 2), stringObject("x")),
             binaryDictionary(stringObject("name"), stringObject(nul)),
             binaryDictionary(stringObject("name"), "\x5f\x10\x40x"),
             plain.first(plain.size() - 1),
         }) {
        EXPECT_FALSE(parsePropertyList(list)) << list.toHex().data();
    }
}

} // namespace
} // namespace norvi
