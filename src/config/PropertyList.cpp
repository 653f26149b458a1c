#include "config/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace norvi {

namespace {

constexpr int kDeepestLevel = 64; // anything below it becomes null

using Allocation = std::unique_ptr<void, decltype(&std::free)>;

Json toJson(plist_t node, int level);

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
        plist_dict_next_item(node, iterator.get(), &key, &value);
        const Allocation owner(key, std::free);
        if (!key || !value)
            return object;
        object[key] = toJson(value, level + 1);
    }
}

Json toJson(plist_t node, int level)
{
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
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return failure(Error::make(kDecodingErrorDomain, 0, "The data is not a property list."));
    const std::unique_ptr<void, decltype(&plist_free)> owner(root, plist_free);
    return toJson(root, 0);
}

bool isArrayOfObjects(const Json& value)
{
    return value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_object));
}

} // namespace norvi
