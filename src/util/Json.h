#pragma once

#include "util/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

template <>
struct nlohmann::adl_serializer<QString> {
    static void to_json(json& value, const QString& text) { value = text.toStdString(); }
    static void from_json(const json& value, QString& text)
    {
        text = QString::fromStdString(value.get_ref<const std::string&>());
    }
};

/// A record is read by a `from_json` written with `requiredField` and `optionalField`. Those throw, and
/// `decodeJson` is where that ends: no exception travels further.
namespace norvi {

using Json = nlohmann::json;

inline constexpr auto kDecodingErrorDomain = "DecodingErrorDomain";

/// Fails on anything but one JSON value of a sane depth. The error never quotes the input.
Result<Json> parseJson(const QByteArray& bytes);
QByteArray encodeJson(const Json& value, int indent = -1);

/// Thrown by a `from_json` that finds the wrong shape. Says where, as a path of fields and indexes.
struct JsonShapeError : std::runtime_error {
    explicit JsonShapeError(const std::string& expectation, const std::string& path = {})
        : std::runtime_error(path.empty() ? expectation : path + ": " + expectation)
        , expectation(expectation)
        , path(path)
    {
    }

    /// The same error, one step further out: a field's name or an index in brackets.
    JsonShapeError within(const std::string& step) const
    {
        return JsonShapeError(expectation,
                              path.empty() || path.front() == '[' ? step + path : step + '.' + path);
    }

    std::string expectation;
    std::string path;
};

namespace detail {

template <typename T>
inline constexpr bool kIsList = false;
template <typename T>
inline constexpr bool kIsList<std::vector<T>> = true;
template <typename T>
inline constexpr bool kIsList<QList<T>> = true;

template <typename T>
bool holdsInteger(const Json& value)
{
    if (value.is_number_unsigned())
        return std::in_range<T>(value.get<quint64>());
    return value.is_number_integer() && std::in_range<T>(value.get<qint64>());
}

/// What a value of type T must be, in the words of an error.
template <typename T>
std::string expectationOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return "expected true or false";
    else if constexpr (std::is_integral_v<T>)
        return "expected an integer in range";
    else if constexpr (std::is_floating_point_v<T>)
        return "expected a number";
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, std::string>)
        return "expected a string";
    else if constexpr (kIsList<T>)
        return "expected a list";
    else if constexpr (std::is_enum_v<T>)
        return "expected one of the known values";
    else
        return "expected an object";
}

/// Like `get`, which however takes fractions and booleans for integers, and lets them wrap around. The
/// library's own errors, which name its internals, become ones that name what was expected.
template <typename T>
T strictly(const Json& value)
{
    if constexpr (kIsList<T>) {
        if (!value.is_array())
            throw JsonShapeError(expectationOf<T>());
        T list;
        for (std::size_t index = 0; index < value.size(); ++index) {
            try {
                list.push_back(strictly<typename T::value_type>(value[index]));
            } catch (const JsonShapeError& error) {
                throw error.within('[' + std::to_string(index) + ']');
            }
        }
        return list;
    } else {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            if (!holdsInteger<T>(value))
                throw JsonShapeError(expectationOf<T>());
        }
        try {
            return value.get<T>();
        } catch (const Json::exception&) {
            throw JsonShapeError(expectationOf<T>());
        }
    }
}

Error decodingError(const std::exception& cause);

} // namespace detail

/// Absent and null give none; a value of another kind throws.
template <typename T>
std::optional<T> optionalField(const Json& object, const char* name)
{
    if (!object.is_object())
        throw JsonShapeError("expected an object");
    const auto field = object.find(name);
    if (field == object.end() || field->is_null())
        return std::nullopt;
    try {
        return detail::strictly<T>(*field);
    } catch (const JsonShapeError& error) {
        throw error.within(name);
    }
}

template <typename T>
T requiredField(const Json& object, const char* name)
{
    if (auto value = optionalField<T>(object, name))
        return *std::move(value);
    throw JsonShapeError("missing", name);
}

/// Leaves the field out when there is no value.
template <typename T>
void setIfPresent(Json& object, const char* name, const std::optional<T>& value)
{
    if (value)
        object[name] = *value;
}

template <typename T>
Result<T> decodeJson(const Json& value)
{
    try {
        return detail::strictly<T>(value);
    } catch (const JsonShapeError& cause) {
        return failure(detail::decodingError(cause));
    } catch (const Json::exception& cause) {
        return failure(detail::decodingError(cause));
    }
}

template <typename T>
Result<T> decodeJsonBytes(const QByteArray& bytes)
{
    return parseJson(bytes).and_then([](const Json& value) { return decodeJson<T>(value); });
}

} // namespace norvi
