#pragma once

#include "config/Settings.h"
#include "ui/settings/Choice.h"

namespace norvi {

/// A choice that is a setting: it stores what is chosen, and follows what is stored.
class SettingChoice : public Choice {
public:
    /// What the rest of Norvi makes of a stored value that is none of the options, and so what is shown.
    enum class Unlisted { meansTheFallback, isUsedAsStored };

    SettingChoice(Settings& settings, TextSetting setting, Options options, Unlisted unlisted);

private:
    QString labelOfUnlistedValue() const override;

    const TextSetting m_setting;
    const Unlisted m_unlisted;
};

} // namespace norvi
