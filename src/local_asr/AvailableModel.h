#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace norvi {

inline constexpr auto kDefaultModelFile = "model.onnx";

struct ModelFile {
    QString name;
    QString url;
    double sizeMb = 0;
    bool required = false;
    QString description;

    /// Whether the name stays inside the folder that it is appended to.
    bool hasPlainName() const;

    bool operator==(const ModelFile&) const = default;
};

struct ModelRequirements {
    QString minMacos;
    qint64 minRamGb = 0;

    bool operator==(const ModelRequirements&) const = default;
};

/// An entry of the catalogue.
struct AvailableModel {
    QString id;
    QString name;
    QString description;
    QString version;
    QString language;
    qint64 sizeMb = 0;
    QString accuracy;
    QString speed;
    QString downloadUrl;
    std::vector<ModelFile> files;
    QString installPath;
    ModelRequirements requirements;

    /// The first of `files` whose name would leave the install folder.
    std::optional<QString> unsafeFileName() const;
    /// With "~" expanded, and "Library/Application Support" standing for this system's such folder.
    QString resolvedInstallPath() const;
    /// The path of the preferred model file among those in the install folder.
    std::optional<QString> installedModelFile() const;
    bool isInstalled() const { return installedModelFile().has_value(); }

    bool operator==(const AvailableModel&) const = default;
};

void from_json(const nlohmann::json& json, ModelFile& file);
void from_json(const nlohmann::json& json, ModelRequirements& requirements);
void from_json(const nlohmann::json& json, AvailableModel& model);
void to_json(nlohmann::json& json, const ModelFile& file);
void to_json(nlohmann::json& json, const ModelRequirements& requirements);
void to_json(nlohmann::json& json, const AvailableModel& model);

} // namespace norvi
