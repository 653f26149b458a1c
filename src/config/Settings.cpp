/*
 * Holds all settings in memory and rewrites the file whenever one changes. Getters work on the
 * loaded object and do not go back to the disk. Setters meet in store, which updates the object,
 * saves it and then emits changed; removeKey follows the same order. registerDefaultSettings fills
 * gaps in one go, with a single save and no changed signal.
 */
#include "config/Settings.h"

#include "config/JsonFile.h"
#include "util/Files.h"
#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

struct Settings::Content {
    JsonFile file;
    // Must stay below `file`: members are initialised in the order of declaration, and this one
    // loads through it.
    Json values = file.load();

    // An absent key and a stored null look the same to callers.
    Json at(const char* key) const { return values.value(key, Json()); }
};

QString Settings::defaultPath()
{
    return configDirectory() + "/settings.json";
}

Settings::Settings(const QString& path)
    : m_content(new Content{JsonFile(path)})
{
}

// Defined here because unique_ptr needs the complete Content to delete it.
Settings::~Settings() = default;

QString Settings::path() const
{
    return m_content->file.path();
}

std::optional<QString> Settings::stored(TextSetting setting) const
{
    const Json value = m_content->at(setting.key);
    if (value.is_string())
        return value.get<QString>();
    if (value.is_number())
        return QString::fromUtf8(encodeJson(value));
    return std::nullopt;
}

QString Settings::get(TextSetting setting) const
{
    return stored(setting).value_or(setting.fallback);
}

bool Settings::get(SwitchSetting setting) const
{
    const QString text = get(asText(setting));
    return setting.fallback ? text != "false" : text == "true";
}

bool Settings::get(BoolSetting setting) const
{
    const Json value = m_content->at(setting.key);
    if (value.is_null())
        return setting.fallback;
    if (value.is_boolean())
        return value.get<bool>();
    // Reached by text and numbers: "YES", "1" and 2 are on, while "0", "off" and an absent text
    // are off.
    const QString text = get(TextSetting{setting.key}).toLower();
    return text == "true" || text == "yes" || text.toDouble() != 0;
}

qint64 Settings::get(IntegerSetting setting) const
{
    return get(TextSetting{setting.key}).toLongLong();
}

std::optional<QDateTime> Settings::get(DateSetting setting) const
{
    const QDateTime date = QDateTime::fromString(get(TextSetting{setting.key}), Qt::ISODateWithMs);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

template <typename Value>
void Settings::store(const char* key, const Value& value)
{
    // Setting the same value again neither writes the file nor emits changed.
    if (m_content->at(key) == Json(value))
        return;
    m_content->values[key] = value;
    save();
    // Sent even when the save failed, since the new value is already in effect in memory.
    emit changed(key);
}

void Settings::set(TextSetting setting, const QString& text)
{
    store(setting.key, text);
}

void Settings::set(SwitchSetting setting, bool on)
{
    store(setting.key, boolText(on));
}

void Settings::set(BoolSetting setting, bool on)
{
    store(setting.key, on);
}

void Settings::set(IntegerSetting setting, qint64 number)
{
    store(setting.key, number);
}

void Settings::set(DateSetting setting, const QDateTime& date)
{
    store(setting.key, date.toUTC().toString(Qt::ISODateWithMs));
}

void Settings::save()
{
    const Result<> saved = m_content->file.save(m_content->values);
    if (saved) {
        // Lets the next failure be announced again.
        m_isFailingToSave = false;
        return;
    }
    Logger::error("[Settings] Could not save " + path() + ": " + saved.error().description);
    // The exchange returns the former state, so of three failures in a row only the first emits
    // the signal, though all three are logged.
    if (!std::exchange(m_isFailingToSave, true))
        emit saveFailed(saved.error().description);
}

void Settings::removeKey(const char* key)
{
    if (m_content->values.erase(key) == 0)
        return;
    save();
    emit changed(key);
}

void Settings::registerDefaultSettings()
{
    const Json before = m_content->values;
    for (const TextSetting& setting : kStartupDefaults) {
        // Anything but text or a number counts as missing here, so a null or a real boolean is
        // replaced by the fallback.
        if (!stored(setting))
            m_content->values[setting.key] = setting.fallback;
    }
    // Spares the disk a write at start-up when there was nothing to fill in.
    if (m_content->values != before)
        save();
}

} // namespace norvi
