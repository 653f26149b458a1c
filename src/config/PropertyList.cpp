/*
 * Parses a property list with libplist and rebuilds it as a Json tree. Binary input first passes
 * through hasPlainStrings, which walks the offset table by hand, and reaches libplist only if that
 * check succeeds; other input goes straight to the parser. The tree is then converted by toJson,
 * which hands containers to arrayToJson and dictionaryToJson, and these call it back one level
 * deeper. What libplist allocates is held in unique_ptr, so the early returns free it too.
 */
#include "config/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace norvi {

namespace {

constexpr int kDeepestLevel = 64; // anything below it becomes null
constexpr qsizetype kTrailerSize = 32;
constexpr quint64 kAsciiString = 0x5;
constexpr quint64 kUtf16String = 0x6;
constexpr quint64 kInteger = 0x1;
constexpr quint64 kLongLength = 0xF;

using Allocation = std::unique_ptr<void, decltype(&std::free)>;

Json toJson(plist_t node, int level);

/// The big-endian number in the `size` bytes at `at`; none where they are not all there.
std::optional<quint64> numberAt(QByteArrayView bytes, quint64 at, quint64 size)
{
    // The room left is found by subtraction because `at` comes from the input and can be near the
    // 64-bit limit, where `at + size` would wrap round and pass.
    const auto end = quint64(bytes.size());
    if (size == 0 || size > sizeof(quint64) || at > end || size > end - at)
        return std::nullopt;
    quint64 number = 0;
    // The bytes 01 02 give 1 << 8 | 2 = 258. Without the quint8 cast a byte from 0x80 up could be
    // sign-extended and set all the higher bits.
    for (const char byte : bytes.sliced(qsizetype(at), qsizetype(size)))
        number = number << 8 | quint8(byte);
    return number;
}

/// Whether the object at `offset` is a string with a NUL character in it; none where it is cut short.
std::optional<bool> holdsNul(QByteArrayView bytes, quint64 offset)
{
    const std::optional<quint64> marker = numberAt(bytes, offset, 1);
    if (!marker)
        return std::nullopt;
    // The marker's high four bits are the kind and the low four the length: 0x53 is an ASCII
    // string of 3 characters.
    const quint64 kind = *marker >> 4;
    if (kind != kAsciiString && kind != kUtf16String)
        return false;
    quint64 start = offset + 1;
    std::optional<quint64> length = *marker & 0xF;
    // A low half of 0xF means that the length follows as an integer object. For 5F 10 14 the
    // length marker 0x10 gives a size of 1 << 0 = 1 byte, the length is 0x14 = 20, and the
    // characters start 3 bytes after the offset.
    if (*length == kLongLength) {
        const std::optional<quint64> lengthMarker = numberAt(bytes, start, 1);
        if (!lengthMarker || *lengthMarker >> 4 != kInteger)
            return std::nullopt;
        const quint64 lengthSize = quint64(1) << (*lengthMarker & 0xF);
        length = numberAt(bytes, start + 1, lengthSize);
        start += 1 + lengthSize;
    }
    const qsizetype unit = kind == kUtf16String ? 2 : 1;
    const auto end = quint64(bytes.size());
    // Dividing the room by the unit, rather than multiplying the length, keeps a huge stored
    // length from overflowing.
    if (!length || start > end || *length > (end - start) / unit)
        return std::nullopt;
    const QByteArrayView string = bytes.sliced(qsizetype(start), qsizetype(*length) * unit);
    // Steps by whole characters, since a UTF-16 "A" is 00 41 and its zero byte is no NUL; both
    // bytes of a unit must be zero.
    for (qsizetype at = 0; at < string.size(); at += unit) {
        if (std::ranges::all_of(string.sliced(at, unit), [](char byte) { return byte == 0; }))
            return true;
    }
    return false;
}

/// libplist aborts on a key with a NUL character in it, which only the binary form can hold. So a binary list
/// with such a string anywhere is refused, as is one whose objects cannot all be found.
bool hasPlainStrings(QByteArrayView bytes)
{
    if (bytes.size() < kTrailerSize)
        return false;
    const auto trailer = quint64(bytes.size() - kTrailerSize);
    const std::optional<quint64> offsetSize = numberAt(bytes, trailer + 6, 1);
    const std::optional<quint64> count = numberAt(bytes, trailer + 8, 8);
    const std::optional<quint64> table = numberAt(bytes, trailer + 24, 8);
    // Also bounds the loop and the sum below: the entry size is a single byte, so index *
    // offsetSize stays under 255 times the file size.
    if (!offsetSize || !count || !table || *count > trailer || *table > trailer)
        return false;
    for (quint64 index = 0; index < *count; ++index) {
        const std::optional<quint64> offset = numberAt(bytes, *table + index * *offsetSize, *offsetSize);
        // A string that is cut short counts as one with a NUL, so doubt leads to refusal.
        if (!offset || holdsNul(bytes, *offset).value_or(true))
            return false;
    }
    return true;
}

// Adapts libplist's getters, which write through a pointer, to return a value. It starts zeroed,
// so a getter that writes nothing yields zero or null.
template <typename T>
T valueOf(plist_t node, void (*get)(plist_t, T*))
{
    T value{};
    get(node, &value);
    return value;
}

Json arrayToJson(plist_t node, int level)
{
    Json array = Json::array();
    for (uint32_t index = 0; index < plist_array_get_size(node); ++index)
        array.push_back(toJson(plist_array_get_item(node, index), level + 1));
    return array;
}

Json dictionaryToJson(plist_t node, int level)
{
    Json object = Json::object();
    const Allocation iterator(valueOf(node, plist_dict_new_iter), std::free);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        // At the end of the dictionary both pointers stay null, which ends the loop. The key is a
        // copy to be freed here, while the value still belongs to the dictionary.
        plist_dict_next_item(node, iterator.get(), &key, &value);
        const Allocation owner(key, std::free);
        if (!key || !value)
            return object;
        object[key] = toJson(value, level + 1);
    }
}

Json toJson(plist_t node, int level)
{
    // Bounds the recursion on deeply nested input. Only the branch that is too deep is lost; the
    // rest of the tree is kept.
    if (level > kDeepestLevel)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: return bool(valueOf(node, plist_get_bool_val));
    case PLIST_UINT: return qint64(valueOf(node, plist_get_uint_val));
    case PLIST_REAL: return valueOf(node, plist_get_real_val);
    case PLIST_STRING: return QString::fromUtf8(plist_get_string_ptr(node, nullptr));
    case PLIST_ARRAY: return arrayToJson(node, level);
    case PLIST_DICT: return dictionaryToJson(node, level);
    default: return {};
    }
}

} // namespace

Result<Json> parsePropertyList(const QByteArray& bytes)
{
    const bool isBinary = plist_is_binary(bytes.constData(), uint32_t(bytes.size())) != 0;
    plist_t root = nullptr;
    if (!isBinary || hasPlainStrings(bytes))
        plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    // A refused binary list and a failed parse both leave root null and so give the same error.
    if (!root)
        return failure(Error::make(kDecodingErrorDomain, 0, "The data is not a property list."));
    const std::unique_ptr<void, decltype(&plist_free)> owner(root, plist_free);
    return toJson(root, 0);
}

bool isArrayOfObjects(const Json& value)
{
    // An empty array passes, as there is no element to fail the test.
    return value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_object));
}

} // namespace norvi
