#include "local_service/api/SignInCodes.h"

#include "local_service/Secrets.h"
#include "local_service/http/Refusal.h"

namespace norvi::local {

namespace {

constexpr int kCodeLength = 6;
constexpr auto kLifetime = 10min;
constexpr int kMaxWrongGuesses = 5;
constexpr int kMaxCodes = 10;
/// Bounds the table's memory. When it is full, the address that asked longest ago makes room, unless it
/// has guessed wrong: forgetting that would buy further guesses.
constexpr int kMaxAddresses = 1000;

tl::unexpected<Error> tooManyAttempts()
{
    return refusal(Status::TooManyRequests,
                   QString("Too many attempts. Try again in %1 minutes.").arg(kLifetime.count()));
}

} // namespace

SignInCodes::SignInCodes(const Clock& clock)
    : m_clock(clock)
{
}

Result<QString> SignInCodes::issue(const QString& email)
{
    forgetExpired();
    if (m_pending.size() >= kMaxAddresses && !m_pending.contains(email) && !makeRoom())
        return refusal(
            Status::ServiceUnavailable,
            QString("Too many sign-ins are under way. Try again in %1 minutes.").arg(kLifetime.count()));
    Pending& pending = m_pending[email];
    if (pending.codesIssued >= kMaxCodes || pending.wrongGuesses >= kMaxWrongGuesses)
        return tooManyAttempts();

    ++pending.codesIssued;
    pending.code = randomText(kCodeLength, kDigits);
    pending.expiry = m_clock.now() + kLifetime;
    return pending.code;
}

Result<> SignInCodes::redeem(const QString& email, const QString& code)
{
    forgetExpired();
    const auto pending = m_pending.find(email);
    if (pending == m_pending.end())
        return refusal(Status::BadRequest, "The code has expired. Ask for a new one.");
    if (pending->wrongGuesses >= kMaxWrongGuesses)
        return tooManyAttempts();
    if (!isSameSecret(code, pending->code)) {
        ++pending->wrongGuesses;
        return refusal(Status::BadRequest, "The code is wrong.");
    }
    m_pending.erase(pending);
    return {};
}

bool SignInCodes::makeRoom()
{
    auto oldest = m_pending.end();
    for (auto entry = m_pending.begin(); entry != m_pending.end(); ++entry) {
        if (entry->wrongGuesses == 0 && (oldest == m_pending.end() || entry->expiry < oldest->expiry))
            oldest = entry;
    }
    if (oldest == m_pending.end())
        return false;
    m_pending.erase(oldest);
    return true;
}

void SignInCodes::forgetExpired()
{
    m_pending.removeIf([now = m_clock.now()](const auto& entry) { return entry.value().expiry <= now; });
}

} // namespace norvi::local
