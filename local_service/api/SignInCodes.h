#pragma once

#include "util/Clock.h"
#include "util/Error.h"

#include <QHash>

namespace norvi::local {

/// The codes that e-mail addresses sign in with: random, short-lived and good for one use. Each address has
/// its own limits on codes and guesses.
class SignInCodes {
public:
    explicit SignInCodes(const Clock& clock);

    /// Replaces the address's earlier code.
    Result<QString> issue(const QString& email);
    Result<> redeem(const QString& email, const QString& code);

private:
    struct Pending {
        QString code;
        Instant expiry;
        /// Both carry over to the next code, or asking again would buy further guesses.
        int codesIssued = 0;
        int wrongGuesses = 0;
    };

    /// Forgets the address that asked longest ago among those with no wrong guess; false when there is none.
    bool makeRoom();
    void forgetExpired();

    const Clock& m_clock;
    QHash<QString, Pending> m_pending;
};

} // namespace norvi::local
