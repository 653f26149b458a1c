#pragma once

#include "config/SettingKeys.h"

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>

namespace norvi {

/// The user's settings: one flat JSON object, saved at every change. For the GUI thread.
/// A value that cannot be saved is logged and announced, and holds until Norvi quits.
class Settings : public QObject {
    Q_OBJECT

public:
    static QString defaultPath();

    explicit Settings(const QString& path = defaultPath());
    ~Settings() override;

    QString path() const;

    /// A stored text, or a stored number as text; none for anything else.
    std::optional<QString> stored(TextSetting setting) const;

    QString get(TextSetting setting) const;
    bool get(SwitchSetting setting) const;
    bool get(BoolSetting setting) const;
    qint64 get(IntegerSetting setting) const;
    std::optional<QDateTime> get(DateSetting setting) const;

    void set(TextSetting setting, const QString& text);
    void set(SwitchSetting setting, bool on);
    void set(BoolSetting setting, bool on);
    void set(IntegerSetting setting, qint64 number);
    void set(DateSetting setting, const QDateTime& date);

    template <typename Setting>
    void remove(Setting setting)
    {
        removeKey(setting.key);
    }

    void registerDefaultSettings();

signals:
    void changed(const QString& key);
    /// At the first failure to save, and at the first after a save has succeeded again.
    void saveFailed(const QString& reason);

private:
    struct Content;

    void save();
    void removeKey(const char* key);
    template <typename Value>
    void store(const char* key, const Value& value);

    std::unique_ptr<Content> m_content;
    bool m_isFailingToSave = false;
};

} // namespace norvi
