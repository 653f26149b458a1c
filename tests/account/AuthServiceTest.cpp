/*
 * Runs AuthService against the scripted server to pin down which replies count as success, which
 * as failure, and which failures mean that the session is no longer valid. The helpers in the
 * fixture start a call and wait for its outcome, so most tests script a reply and then compare a
 * result. Where time or order matters, the tests start the call themselves and move the clock or
 * hold the reply.
 */
#include "account/AccountTest.h"

namespace norvi {
namespace {

struct Auth : AccountTest {
    Result<> sendCode()
    {
        return outcomeOf([&](auto done) { auth.sendEmailCode("a@b.c", done); });
    }

    Result<LoginResponse> login(const QString& inviteCode = {})
    {
        return outcomeOf<LoginResponse>(
            [&](auto done) { auth.loginWithEmail("a@b.c", "secret-9", inviteCode, done); });
    }

    Result<User> profile()
    {
        return outcomeOf<User>([&](auto done) { auth.meV2(done); });
    }
};

TEST_F(Auth, ACodeIsSentOnlyWhenTheServiceSaysSo)
{
    // Code 0 without any data is enough for success; the next reply has code 0 as well, but its
    // data of false makes the call fail.
    server.on("POST /auth/email/code", ScriptedReply{R"({"code": 0})"});
    EXPECT_TRUE(sendCode());
    EXPECT_EQ(server.waitForRequest().body, R"({"email":"a@b.c"})");
    server.on("POST /auth/email/code", ScriptedReply::success("false"));
    EXPECT_FALSE(sendCode());
    server.on("POST /auth/email/code", ScriptedReply::refusal(1001, "Too soon"));
    EXPECT_EQ(sendCode(), failure({kAuthServiceErrorDomain, 1001, "Too soon", 1001}));
}

TEST_F(Auth, AnEmailSignInStoresNothingAndLogsNoReply)
{
    // The service hands the token to its caller and leaves the session alone, hence the check
    // below that nobody is signed in.
    server.on("POST /auth/login/email", ScriptedReply::success(R"({"token": "secret-1", "userId": "7"})"));
    EXPECT_EQ(login().value().token, "secret-1");
    EXPECT_EQ(login("FRIEND").value().userId, "7");
    // Without an invite code the key is left out of the body, not sent empty.
    EXPECT_EQ(server.requests()[0].body, R"({"code":"secret-9","email":"a@b.c"})");
    EXPECT_EQ(server.requests()[1].json()["invite_code"], "FRIEND");
    EXPECT_FALSE(user.isLoggedIn());

    // A number where the user id should be text fails the whole reply.
    server.on("POST /auth/login/email", ScriptedReply::success(R"({"token": "secret-1", "userId": 7})"));
    EXPECT_EQ(AuthService::errorDisplayText(login().error()), "未知错误");
    // This JSON breaks off after the token. TearDown then checks that the unreadable reply did not
    // reach the log.
    server.on("POST /auth/login/email", ScriptedReply{R"({"code": 0, "data": {"token": "secret-1")"});
    EXPECT_FALSE(login());
}

TEST_F(Auth, TheProfileIsReadWholeOrNotAtAll)
{
    // The word total is 2^64 - 1, the largest unsigned 64-bit value, which a signed integer or a
    // double could not hold exactly. The null bio reads as absent.
    server.on("GET /auth/mev2",
              ScriptedReply::success(R"({"id": "7", "first_name": "A", "nick": "N", "bio": null,
        "urls": ["u"], "generate_words_total": 18446744073709551615, "invite": {"code": "C", "total_invites": 2}})"));
    EXPECT_EQ(profile(), (User{.id = "7",
                               .firstName = "A",
                               .nickname = "N",
                               .urls = QStringList{"u"},
                               .generatewords_total = ~0ULL,
                               .invite = User::Invite{"C", 2}}));

    // Each payload has one value of the wrong kind: a negative count, a fraction and a numeric id.
    // One is enough to lose the profile, with no field quietly set to a default.
    for (const char* payload :
         {R"({"generate_words_total": -1})", R"({"generate_words_total": 2.5})", R"({"id": 7})"}) {
        server.on("GET /auth/mev2", ScriptedReply::success(payload));
        EXPECT_EQ(profile(), failure(apiError(APIResponseError::unknownError))) << payload;
    }
}

TEST_F(Auth, OnlyARefusalOfTheSessionIsUnauthorized)
{
    server.on("*", ScriptedReply{R"({"code": 401, "msg": "no"})", 401});
    EXPECT_EQ(errorOf(profile()), "API错误: no (AuthServiceErrorDomain 401)");
    EXPECT_TRUE(AuthService::isUnauthorizedError(profile().error()));
    // Here the code is 3, so it is the message that marks the session as refused.
    server.on("*", ScriptedReply::refusal(3, "Token Expired"));
    EXPECT_TRUE(AuthService::isUnauthorizedError(profile().error()));

    const Awaited<User> slow;
    auth.meV2(slow.completion());
    // The clock passes the time limit before anything waits for the reply, so the call ends by
    // timeout although the server would answer.
    clock.advance(60s);
    EXPECT_EQ(slow.get().error().domain, "AuthServiceTimeoutErrorDomain");
    EXPECT_FALSE(AuthService::isUnauthorizedError(slow.get().error()));

    // In this address 401 is just a port number; a refused connection must not pass for a refused
    // session.
    APIClient unreachable(http, QUrl("http://127.0.0.1:401"), credentials);
    AuthService offline(unreachable, user);
    const Error refused = outcomeOf<User>([&](auto done) { offline.meV2(done); }).error();
    EXPECT_EQ(refused.domain, "AuthServiceNetworkErrorDomain");
    EXPECT_FALSE(AuthService::isUnauthorizedError(refused));
}

TEST_F(Auth, AReplyToAnEarlierSignInIsNeitherAProfileNorUnauthorized)
{
    for (const ScriptedReply& reply :
         {ScriptedReply::success(R"({"id": "7"})"), ScriptedReply::refusal(401, "no")}) {
        signIn("secret-1");
        server.on("*", reply.held());
        // Taken before the call, so that the wait below is for this call's request and not for one
        // from the previous round.
        const size_t index = server.requests().size();
        const Awaited<User> stale;
        auth.meV2(stale.completion());
        // The request has to arrive under the first session before the sign-out; otherwise the
        // reply would not belong to an earlier sign-in.
        server.waitForRequest("*", index);
        user.logout();
        signIn("secret-2");
        server.release();

        // An assertion that stops the test, because the next line reads the error.
        ASSERT_FALSE(stale.get());
        EXPECT_FALSE(AuthService::isUnauthorizedError(stale.get().error()));
    }
}

} // namespace
} // namespace norvi
