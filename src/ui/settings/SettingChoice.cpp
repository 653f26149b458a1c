/*
 * Ties a choice to one text setting in both directions, for as long as both objects live.
 */
#include "ui/settings/SettingChoice.h"

namespace norvi {

SettingChoice::SettingChoice(Settings& settings, TextSetting setting, Options options, Unlisted unlisted)
    : Choice(std::move(options))
    , m_setting(setting)
    , m_unlisted(unlisted)
{
    setValue(settings.get(setting));
    connect(&settings, &Settings::changed, this, [this, &settings] { setValue(settings.get(m_setting)); });
    // The setting is captured by value, since the constructor's parameter is gone by the time
    // something is chosen.
    connect(this, &Choice::chosen, &settings,
            [setting, &settings](const QString& value) { settings.set(setting, value); });
}

// Changes only the label: value() still returns the stored text.
QString SettingChoice::labelOfUnlistedValue() const
{
    return m_unlisted == Unlisted::meansTheFallback ? labelOf(m_setting.fallback) : value();
}

} // namespace norvi
