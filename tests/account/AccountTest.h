/*
 * Gives the account tests a UserManager, an AuthService and a spy on sign-ins, and fails a test
 * whose log or settings file still holds a test secret when it ends.
 */
#pragma once

#include "account/AuthService.h"
#include "account/UserManager.h"
#include "api/CloudTest.h"

#include <QSignalSpy>

namespace norvi {

struct AccountTest : CloudTest {
    Result<> signIn(const QString& token, const QString& email = {})
    {
        return outcomeOf([&](auto done) { user.completeLogin(token, email, {}, {}, done); });
    }

    /// Secrets in these tests begin with "secret-".
    void TearDown() override
    {
        EXPECT_THAT(log.text(), testing::Not(HasText("secret-")));
        EXPECT_THAT(contentOf(settings.path()), testing::Not(HasText("secret-")));
    }

    // Declared before the service and the spy, which both take it by reference at construction and
    // are destroyed before it.
    UserManager user{settings, credentials};
    AuthService auth{client, user};
    QSignalSpy logins{&user, &UserManager::loginSucceeded};
};

} // namespace norvi
