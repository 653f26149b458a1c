/*
 * Turns an e-mail address and a code into a session token, and a token back into its account.
 * Sending a code has m_codes issue one for the address and hands it to the callback given at
 * construction. Signing in then runs four steps in order, invitation, code, account and session,
 * and the first failure ends the chain and becomes the answer. The tokens table holds digests and
 * not tokens, so looking one up means hashing it the same way.
 */
#include "local_service/api/AccountApi.h"

#include "local_service/Database.h"
#include "local_service/Secrets.h"
#include "local_service/api/GroupApi.h"
#include "util/Uuid.h"

#include <QRegularExpression>

namespace norvi::local {

namespace {

constexpr int kTokenLength = 64;
constexpr int kInviteCodeLength = 8;
// I, O, 0 and 1 are left out because they are easily confused when read or typed. That leaves 32
// characters, so 8 of them give 2^40 possible codes.
constexpr QLatin1StringView kInviteAlphabet("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

struct SignInRequest {
    QString email;
    QString code;
    QString inviteCode;
};

void from_json(const Json& object, SignInRequest& request)
{
    // Narrow, because the address is shown on a terminal and in a notification.
    static const QRegularExpression address(R"(\A[-\p{L}\p{N}._%+']{1,64}@[-\p{L}\p{N}.]{1,189}\z)");
    // Trimming comes first because the pattern is anchored at both ends and admits no spaces.
    // Lower case makes one address one account, since openAccount matches on this text. The
    // longest address that passes has 64 + 1 + 189 = 254 characters.
    request.email = requiredField<QString>(object, "email").trimmed().toLower();
    if (!address.match(request.email).hasMatch())
        throw JsonShapeError("expected an e-mail address");
    // Both fields may be missing, because asking for a code sends this same request with just an
    // address.
    request.code = optionalField<QString>(object, "code").value_or("").trimmed();
    request.inviteCode = optionalField<QString>(object, "invite_code").value_or("").trimmed().toUpper();
}

Error unauthorized()
{
    return refusal(Status::Unauthorized, "Unauthorized: please sign in.").value();
}

QString idOf(const Json& row)
{
    return row.value("id", QString());
}

} // namespace

AccountApi::AccountApi(Database& database, GroupApi& groups, const Clock& clock, ShowCode showCode)
    : m_database(database)
    , m_groups(groups)
    , m_codes(clock)
    , m_showCode(std::move(showCode))
{
}

void AccountApi::addRoutes(Router& router)
{
    router.addPublic(Method::Post, "/auth/email/code",
                     [this](const Call& call) { call.confirm(sendCode(call)); });
    router.addPublic(Method::Post, "/auth/login/email",
                     [this](const Call& call) { call.answer(signIn(call)); });
    router.addPublic(Method::Post, "/auth/google", [](const Call& call) {
        call.answer(refusal(Status::NotImplemented,
                            "The local service cannot sign in with Google. Use an e-mail code instead."));
    });
    router.add(Method::Get, "/auth/mev2", [this](const Call& call) { call.answer(profile(call.account)); });
}

Result<QString> AccountApi::accountOf(const QByteArray& token)
{
    // The digest must be made exactly as in startSession, or no stored token would match. An
    // unknown token gives the Unauthorized error.
    return m_database
        .row("SELECT account AS id FROM tokens WHERE digest = ?", {digestOf(token)}, unauthorized())
        .map(idOf);
}

Result<> AccountApi::sendCode(const Call& call)
{
    return call.bodyAs<SignInRequest>().and_then([this](const SignInRequest& request) {
        return m_codes.issue(request.email).map([&](const QString& code) {
            m_showCode(request.email, code);
        });
    });
}

Result<Json> AccountApi::signIn(const Call& call)
{
    return call.bodyAs<SignInRequest>().and_then([this](const SignInRequest& request) {
        // The invitation is checked before the code is redeemed, so a mistyped invite code leaves
        // the sign-in code unredeemed.
        return checkInvitation(request.inviteCode)
            .and_then([&] { return m_codes.redeem(request.email, request.code); })
            .and_then([&] { return openAccount(request.email, request.inviteCode); })
            .and_then([&](const QString& account) { return startSession(account, request.email); });
    });
}

Result<> AccountApi::checkInvitation(const QString& inviteCode)
{
    // No invite code means signing in without an invitation, which is allowed.
    if (inviteCode.isEmpty())
        return {};
    return m_database
        .row("SELECT id FROM accounts WHERE invite_code = ?", {inviteCode},
             refusal(Status::BadRequest, "There is no such invite code.").value())
        .map([](const Json&) {});
}

Result<QString> AccountApi::openAccount(const QString& email, const QString& inviteCode)
{
    // One statement covers first and later sign-ins. For a known address the new id, invite code
    // and inviter are dropped, last_login alone changes, and RETURNING gives the id the account
    // already had. An empty invite code finds no inviter, so invited_by becomes null.
    return m_database
        .row("INSERT INTO accounts (id, email, invite_code, invited_by)"
             " VALUES (?, ?, ?, (SELECT id FROM accounts WHERE invite_code = ?))"
             " ON CONFLICT (email) DO UPDATE SET last_login = excluded.last_login RETURNING id",
             {newUuidText(), email, randomText(kInviteCodeLength, kInviteAlphabet), inviteCode},
             unauthorized())
        .map(idOf);
}

Result<Json> AccountApi::startSession(const QString& account, const QString& email)
{
    const QString token = randomText(kTokenLength);
    // Presets come before the token, so a failure there leaves no token behind that nobody
    // received.
    return m_groups.addMissingPresets(account)
        .and_then([&] {
            return m_database.execute("INSERT INTO tokens VALUES (?, ?)",
                                      {digestOf(token.toUtf8()), account});
        })
        .map([&] {
            return Json{{"token", token}, {"email", email}, {"userId", account}};
        });
}

Result<Json> AccountApi::profile(const QString& account)
{
    // The sum over no dictations is null in SQL, so coalesce turns it into 0 for a new account.
    return m_database.row(R"(
        SELECT id, email, created_at, last_login,
            (SELECT coalesce(sum(words_count), 0) FROM dictations WHERE account = me.id) AS generate_words_total,
            json_object('code', invite_code,
                        'total_invites', (SELECT count(*) FROM accounts WHERE invited_by = me.id)) AS invite_json
        FROM accounts AS me WHERE id = ?)",
                          {account}, unauthorized());
}

} // namespace norvi::local
