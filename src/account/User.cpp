/*
 * Reads the profile from the service's JSON, where some keys differ from the field names, such as
 * "nick" for `nickname`, and writes a short form of it for the log.
 */
#include "account/User.h"

#include "api/ServiceCall.h"

namespace norvi {

// The three texts go into one `arg` call, so a "%3" inside a nickname is not replaced in turn. A
// missing word total prints as 0, just like a real 0.
QString User::toString() const
{
    return QString("User(id: %1, nickname: %2, generatewords_total: %3)")
        .arg(orNil(id), orNil(nickname), QString::number(generatewords_total.value_or(0)));
}

static void from_json(const Json& json, User::Invite& invite)
{
    invite = {optionalField<QString>(json, "code"), optionalField<quint64>(json, "total_invites")};
}

// Assigns a whole new `User`, so nothing that `user` held before remains.
void from_json(const Json& json, User& user)
{
    user = {
        .id = optionalField<QString>(json, "id"),
        .firstName = optionalField<QString>(json, "first_name"),
        .lastName = optionalField<QString>(json, "last_name"),
        .nickname = optionalField<QString>(json, "nick"),
        .bio = optionalField<QString>(json, "bio"),
        .avatar = optionalField<QString>(json, "avatar"),
        .phone = optionalField<QString>(json, "phone"),
        .email = optionalField<QString>(json, "email"),
        .createdAt = optionalField<QString>(json, "created_at"),
        .lastLogin = optionalField<QString>(json, "last_login"),
        .urls = optionalField<QStringList>(json, "urls"),
        .generatewords_total = optionalField<quint64>(json, "generate_words_total"),
        .invite = optionalField<User::Invite>(json, "invite"),
    };
}

} // namespace norvi
