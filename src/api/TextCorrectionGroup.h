#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace norvi {

struct TextCorrectionGroupApp {
    QString appID;
    QString appName;
    QString osType;

    bool operator==(const TextCorrectionGroupApp&) const = default;
};

/// A Vavov Arodur group: a rewrite prompt, and the applications that it applies to.
struct TextCorrectionGroup {
    std::optional<QString> id;
    QString name;
    std::optional<QString> type;
    QString osType;
    QString prompt;
    std::vector<TextCorrectionGroupApp> apps;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    /// Provided by the service, not made by the user.
    bool isPreset() const { return type == "preset"; }

    bool operator==(const TextCorrectionGroup&) const = default;
};

void from_json(const nlohmann::json& json, TextCorrectionGroupApp& app);
void to_json(nlohmann::json& json, const TextCorrectionGroupApp& app);
void from_json(const nlohmann::json& json, TextCorrectionGroup& group);
void to_json(nlohmann::json& json, const TextCorrectionGroup& group);

} // namespace norvi
