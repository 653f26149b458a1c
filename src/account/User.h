#pragma once

#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace norvi {

/// The profile of the signed-in user.
struct User {
    struct Invite {
        std::optional<QString> code;
        std::optional<quint64> totalInvites;

        bool operator==(const Invite&) const = default;
    };

    std::optional<QString> id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> nickname;
    std::optional<QString> bio;
    std::optional<QString> avatar;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> createdAt;
    std::optional<QString> lastLogin;
    std::optional<QStringList> urls;
    /// The dictated words, as the service counts them.
    std::optional<quint64> generatewords_total;
    std::optional<Invite> invite;

    /// For the log.
    QString toString() const;

    bool operator==(const User&) const = default;
};

void from_json(const nlohmann::json& json, User& user);

} // namespace norvi
