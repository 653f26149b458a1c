/*
 * Maps correction groups and their applications to and from JSON. The conversions of a group rely
 * on those of an application for its `apps` list, so the key names on both sides must match.
 */
#include "api/TextCorrectionGroup.h"

#include "util/Json.h"

namespace norvi {

void from_json(const Json& json, TextCorrectionGroupApp& app)
{
    // Positional: the order must follow the declaration of the struct.
    app = {requiredField<QString>(json, "app_id"), requiredField<QString>(json, "app_name"),
           requiredField<QString>(json, "os_type")};
}

void to_json(Json& json, const TextCorrectionGroupApp& app)
{
    json = {{"app_id", app.appID}, {"app_name", app.appName}, {"os_type", app.osType}};
}

void from_json(const Json& json, TextCorrectionGroup& group)
{
    // The fields read as optional are the same four that are written only when set.
    group = {
        .id = optionalField<QString>(json, "id"),
        .name = requiredField<QString>(json, "name"),
        .type = optionalField<QString>(json, "type"),
        .osType = requiredField<QString>(json, "os_type"),
        .prompt = requiredField<QString>(json, "prompt"),
        .apps = requiredField<std::vector<TextCorrectionGroupApp>>(json, "apps"),
        .createdAt = optionalField<QString>(json, "created_at"),
        .updatedAt = optionalField<QString>(json, "updated_at"),
    };
}

void to_json(Json& json, const TextCorrectionGroup& group)
{
    json = {{"name", group.name}, {"os_type", group.osType}, {"prompt", group.prompt}, {"apps", group.apps}};
    // An absent value leaves its key out, so a group without an id is written without "id".
    setIfPresent(json, "id", group.id);
    setIfPresent(json, "type", group.type);
    setIfPresent(json, "created_at", group.createdAt);
    setIfPresent(json, "updated_at", group.updatedAt);
}

} // namespace norvi
