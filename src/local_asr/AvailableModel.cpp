/*
 * Converts catalogue entries to and from JSON and works out where a model lies on disk. The
 * reading and writing functions share their key names, so a field that is renamed or added on one
 * side needs the same change on the other to survive a round trip. The path functions read the
 * disk afresh on each call and keep nothing, so installation state follows the files themselves.
 */
#include "local_asr/AvailableModel.h"

#include "util/Files.h"
#include "util/Json.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace norvi {

namespace {

// In order of preference.
constexpr std::array kModelFiles{"model_quant.onnx", kDefaultModelFile, "encoder.onnx"};

} // namespace

bool ModelFile::hasPlainName() const
{
    // "." and ".." are refused only as whole names, so "a..b" passes, while "../a" fails because
    // of its slash. A null character is refused because C file functions would end the path there.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/')
           && !name.contains(QChar::Null);
}

QString AvailableModel::resolvedInstallPath() const
{
    const QString support = "Library/Application Support";
    if (installPath.contains(support)) {
        // The longer form goes first: removing the short one first would leave "~/" behind. So
        // "~/Library/Application Support/X/m" becomes "X/m", which is then placed below this
        // system's folder.
        const QString rest = QString(installPath).remove("~/" + support + '/').remove(support + '/');
        return QDir::cleanPath(applicationSupportDirectory() + '/' + rest);
    }
    // Dropping only the tilde keeps the slash: "~/models" becomes the home path plus "/models". A
    // form such as "~name/models" is returned unchanged.
    if (installPath == "~" || installPath.startsWith("~/"))
        return QDir::homePath() + installPath.sliced(1);
    return installPath;
}

std::optional<QString> AvailableModel::unsafeFileName() const
{
    const auto unsafe =
        std::ranges::find_if(files, [](const ModelFile& file) { return !file.hasPlainName(); });
    // An empty file name is unsafe too and gives an optional that holds an empty string, so
    // callers must test has_value() and not the text.
    return unsafe == files.end() ? std::nullopt : std::optional(unsafe->name);
}

std::optional<QString> AvailableModel::installedModelFile() const
{
    // The order of kModelFiles decides: with both "model_quant.onnx" and "encoder.onnx" present,
    // the first is returned. Being there is all that is tested.
    for (const char* file : kModelFiles) {
        if (const QString path = resolvedInstallPath() + '/' + file; QFile::exists(path))
            return path;
    }
    return std::nullopt;
}

void from_json(const Json& json, ModelFile& file)
{
    file = {
        .name = requiredField<QString>(json, "name"),
        .url = requiredField<QString>(json, "url"),
        .sizeMb = requiredField<double>(json, "size_mb"),
        .required = requiredField<bool>(json, "required"),
        .description = requiredField<QString>(json, "description"),
    };
}

void from_json(const Json& json, ModelRequirements& requirements)
{
    requirements = {requiredField<QString>(json, "min_macos"), requiredField<qint64>(json, "min_ram_gb")};
}

// The files and requirements are decoded by the overloads above, as part of the model, so one bad
// file fails the whole entry. The property list loader avoids this by decoding them separately.
void from_json(const Json& json, AvailableModel& model)
{
    model = {
        .id = requiredField<QString>(json, "id"),
        .name = requiredField<QString>(json, "name"),
        .description = requiredField<QString>(json, "description"),
        .version = requiredField<QString>(json, "version"),
        .language = requiredField<QString>(json, "language"),
        .sizeMb = requiredField<qint64>(json, "size_mb"),
        .accuracy = requiredField<QString>(json, "accuracy"),
        .speed = requiredField<QString>(json, "speed"),
        .downloadUrl = requiredField<QString>(json, "download_url"),
        .files = requiredField<std::vector<ModelFile>>(json, "files"),
        .installPath = requiredField<QString>(json, "install_path"),
        .requirements = requiredField<ModelRequirements>(json, "requirements"),
    };
}

void to_json(Json& json, const ModelFile& file)
{
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    json = {
        {"name", file.name},
        {"url", file.url},
        {"size_mb", file.sizeMb},
        {"required", file.required},
        {"description", file.description},
    };
}

// The property list loader also relies on this overload, to put default requirements into an
// entry.
void to_json(Json& json, const ModelRequirements& requirements)
{
    json = {{"min_macos", requirements.minMacos}, {"min_ram_gb", requirements.minRamGb}};
}

void to_json(Json& json, const AvailableModel& model)
{
    json = {
        {"id", model.id},
        {"name", model.name},
        {"description", model.description},
        {"version", model.version},
        {"language", model.language},
        {"size_mb", model.sizeMb},
        {"accuracy", model.accuracy},
        {"speed", model.speed},
        {"download_url", model.downloadUrl},
        {"files", model.files},
        {"install_path", model.installPath},
        {"requirements", model.requirements},
    };
}

} // namespace norvi
