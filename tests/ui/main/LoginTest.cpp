#include "ui/login/LoginViewModel.h"
#include "ui/main/MainContentTest.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

namespace norvi {
namespace {

constexpr auto kSendCode = "POST /auth/email/code";
constexpr auto kSignIn = "POST /auth/login/email";

struct Login : MainContentTest {
    Login()
    {
        content.handleAppear();
        login = qobject_cast<LoginViewModel*>(content.loginModel());
        login->setEmail(" ada@example.com ");
    }

    QString errorMessage() const { return login->property("errorMessage").toString(); }
    int countdown() const { return login->property("countdownSeconds").toInt(); }

    QPointer<LoginViewModel> login;
};

TEST(EmailAddress, IsCheckedWhole)
{
    EXPECT_TRUE(LoginViewModel::isValidEmail(" a.b+c@d-e.org\n"));
    for (const QString& text : QStringList{"", "a@b", "a@b.c", "a@b.c1", "a..b@c.de", "a b@c.de",
                                           "a@b.cd\ne@f.gh", QString(250, 'a') + "@b.cd"})
        EXPECT_FALSE(LoginViewModel::isValidEmail(text)) << text.toStdString();
}

TEST_F(Login, TheCountdownStartsOnlyWhenACodeWasSent)
{
    server.on(kSendCode, ScriptedReply::success("false"));
    login->sendVerificationCode();
    ASSERT_TRUE(waitUntil([&] { return !errorMessage().isEmpty(); }));
    EXPECT_TRUE(login->canSendCode());

    server.on(kSendCode, ScriptedReply::success());
    login->sendVerificationCode();
    ASSERT_TRUE(waitUntil([&] { return countdown() == 60; }));
    EXPECT_EQ(errorMessage(), "");
    clock.advance(59s);
    EXPECT_FALSE(login->canSendCode());
    login->sendVerificationCode(); // as a screen reader could press the greyed countdown
    EXPECT_FALSE(login->isSendingCode());
    EXPECT_EQ(countdown(), 1);
    clock.advance(1s);
    EXPECT_TRUE(login->canSendCode());
}

TEST_F(Login, ABadCodeIsToldUntilTheAddressIsEdited)
{
    login->setProperty("verificationCode", " 123 ");
    login->verifyAndLogin();
    EXPECT_EQ(errorMessage(), "Please enter a valid verification code.");

    server.on(kSignIn, ScriptedReply::refusal(400, "Wrong code"));
    login->setProperty("verificationCode", " 1234 ");
    login->verifyAndLogin();
    EXPECT_EQ(server.waitForRequest(kSignIn).json(), (Json{{"email", "ada@example.com"}, {"code", "1234"}}));
    EXPECT_TRUE(waitUntil([&] { return errorMessage() == "Wrong code"; }));
    login->setEmail("bo@example.com");
    EXPECT_EQ(errorMessage(), "");
}

TEST_F(Login, AReplyThatComesAfterTheSheetWasClosedStillSignsIn)
{
    server.on(kSignIn, ScriptedReply::success(R"({"token": "t"})").held());
    server.on(kProfile, profileWith(1));
    login->setProperty("verificationCode", "1234");
    login->verifyAndLogin();
    server.waitForRequest(kSignIn);
    emit login->dismissRequested();
    destroyWhatWasClosed();
    ASSERT_FALSE(login);

    server.release();
    EXPECT_TRUE(waitUntil([&] { return user.storedUserId() == "7"; }));
    EXPECT_EQ(services.settings.get(kUserName), "ada@example.com");
}

TEST_F(Login, GoogleBringsTheUserBackFromTheBrowser)
{
    server.on("POST /auth/google", ScriptedReply::success(R"({"token": "t", "email": "g@example.com"})"));
    QNetworkAccessManager browser;
    GoogleOAuthManager google(services.authService, services.addresses, clock, [&](const QUrl& url) {
        const QUrlQuery asked(url);
        browser.get(QNetworkRequest(QUrl(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded)
                                         + "?code=c&state=" + asked.queryItemValue("state"))));
    });
    bool isBack = false;
    LoginViewModel viaGoogle({user, services.authService, google, services.analytics, [&] { isBack = true; }},
                             clock);

    viaGoogle.signInWithGoogle();
    ASSERT_TRUE(waitUntil([&] { return isBack && !viaGoogle.property("isGoogleLoading").toBool(); }));
    EXPECT_EQ(viaGoogle.userAccount(), "g@example.com");
}

} // namespace
} // namespace norvi
