#pragma once

#include "local_service/api/SignInCodes.h"
#include "local_service/http/Router.h"

namespace norvi::local {

class Database;
class GroupApi;

/// Signing in, and the profile. An address's first sign-in makes its account.
class AccountApi {
public:
    /// Takes the place of the e-mail.
    using ShowCode = std::function<void(const QString& email, const QString& code)>;

    AccountApi(Database& database, GroupApi& groups, const Clock& clock, ShowCode showCode);

    void addRoutes(Router& router);
    Result<QString> accountOf(const QByteArray& token);

private:
    Result<> sendCode(const Call& call);
    Result<Json> signIn(const Call& call);
    Result<> checkInvitation(const QString& inviteCode);
    Result<QString> openAccount(const QString& email, const QString& inviteCode);
    Result<Json> startSession(const QString& account, const QString& email);
    Result<Json> profile(const QString& account);

    Database& m_database;
    GroupApi& m_groups;
    SignInCodes m_codes;
    const ShowCode m_showCode;
};

} // namespace norvi::local
