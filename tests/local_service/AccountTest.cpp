/*
 * Checks accounts and what belongs to them: sign-in codes, profile, hot words, correction groups
 * and the database that keeps them. The first tests use the code store directly on a fake clock,
 * since its limits depend on time and on thousands of addresses. The rest talk to a running
 * service as a signed-in account, either through the application's own client classes or with
 * plain calls where the exact reply matters. The last ones stop the service, change its files
 * while it is down and look at what it makes of them after the restart.
 */
#include "ServiceTest.h"
#include "account/AuthService.h"
#include "account/UserManager.h"
#include "api/HotwordService.h"
#include "api/QASRService.h"
#include "api/TextCorrectionService.h"
#include "local_service/api/SignInCodes.h"
#include "support/FakeClock.h"
#include "util/Product.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace norvi {

namespace {

using testing::ElementsAre;

TEST(SignInCodes, ServeOneAddressOnceAndExpire)
{
    FakeClock clock;
    local::SignInCodes codes(clock);
    const QString code = *codes.issue("ada");
    // A try with another address neither succeeds nor spends the code, which still works for its
    // owner two lines on.
    EXPECT_FALSE(codes.redeem("bob", code));
    EXPECT_FALSE(codes.redeem("ada", ""));
    EXPECT_TRUE(codes.redeem("ada", code));
    EXPECT_FALSE(codes.redeem("ada", code));

    const QString late = *codes.issue("ada");
    // Ten minutes are already too late: the code is valid for less than that, not up to and
    // including it.
    clock.advance(10min);
    EXPECT_FALSE(codes.redeem("ada", late));
}

TEST(SignInCodes, AskingAgainBuysNoFurtherGuesses)
{
    FakeClock clock;
    local::SignInCodes codes(clock);
    QString code;
    // Each round asks for a new code and wastes one guess on it. The guesses are counted by
    // address and not by code, so after five rounds even the newest correct code is refused, and
    // so is the request for another. Ten minutes later the count is gone.
    for (int guess = 0; guess < 5; ++guess) {
        code = codes.issue("ada").value();
        EXPECT_FALSE(codes.redeem("ada", "wrong"));
    }
    EXPECT_FALSE(codes.redeem("ada", code));
    EXPECT_FALSE(codes.issue("ada"));

    clock.advance(10min);
    EXPECT_TRUE(codes.redeem("ada", codes.issue("ada").value()));
}

TEST(SignInCodes, AFloodOfAddressesLocksNoOtherOut)
{
    FakeClock clock;
    local::SignInCodes codes(clock);
    ASSERT_TRUE(codes.issue("mallory"));
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_FALSE(codes.redeem("mallory", "wrong"));

    for (int address = 0; address < 5000; ++address)
        ASSERT_TRUE(codes.issue(QString("flood%1").arg(address))) << address;
    // Far more addresses asked than the store keeps, yet a new one still gets in, since codes that
    // nobody guessed at may be pushed out. The lock on the first address must outlast the same
    // flood.
    EXPECT_TRUE(codes.redeem("ada", codes.issue("ada").value()));
    EXPECT_FALSE(codes.issue("mallory"));
}

TEST(SignInCodes, AFloodOfAddressesForgetsNoWrongGuess)
{
    FakeClock clock;
    local::SignInCodes codes(clock);
    ASSERT_TRUE(codes.issue("mallory"));
    for (int guess = 0; guess < 4; ++guess)
        EXPECT_FALSE(codes.redeem("mallory", "wrong"));
    for (int address = 0; address < 5000; ++address)
        ASSERT_TRUE(codes.issue(QString("flood%1").arg(address))) << address;
    // Four wrong guesses still allow a new code. The next wrong one is the fifth, so the correct
    // code fails after it; had the flood wiped the count, it would be accepted.
    const QString code = codes.issue("mallory").value();
    EXPECT_FALSE(codes.redeem("mallory", "wrong"));
    EXPECT_FALSE(codes.redeem("mallory", code));

    // When every place holds a wrong guess, Mallory's and these, a newcomer waits rather than push one out.
    for (int address = 0; address < 999; ++address) {
        // Together with the address above these make 1000 with a wrong guess each, which fills the
        // store. They take the places of the flood, whose addresses have no guess to remember.
        const QString name = QString("guesser%1").arg(address);
        ASSERT_TRUE(codes.issue(name)) << address;
        EXPECT_FALSE(codes.redeem(name, "wrong"));
    }
    EXPECT_THAT(codes.issue("ada").error().description.toStdString(),
                testing::HasSubstr("Too many sign-ins"));
    // The wrong guesses expire along with the codes and free their places.
    clock.advance(10min);
    EXPECT_TRUE(codes.redeem("ada", codes.issue("ada").value()));
}

// Signed in as one account by the base class, with the client classes that share its connection.
// The session object comes before the sign-in client that is given it.
class Accounts : public ServiceTest {
protected:
    User profile() { return resultOf(auth, &AuthService::meV2).value(); }
    std::vector<TextCorrectionGroup> listGroups()
    {
        return resultOf(groups, &TextCorrectionService::getGroups, kOsType).value();
    }

    UserManager user{settings, credentials};
    AuthService auth{client, user};
    TextCorrectionService groups{client};
    const TextCorrectionService::Apps apps{{"vim", "Vim", kOsType}};
};

TEST_F(Accounts, AddressesThatAskForCodesLockNoOtherOut)
{
    // Sixty requests from one machine, each for a different address, are all served: they do not
    // count together.
    for (int address = 0; address < 60; ++address)
        EXPECT_EQ(call("POST", "/auth/email/code",
                       {{"email", QString("flood%1@example.com").arg(address)}})["code"],
                  0);
    // The limit is for one address: ten requests pass, the eleventh is refused, and a further
    // address can still sign in.
    for (int ask = 0; ask < 10; ++ask)
        EXPECT_EQ(call("POST", "/auth/email/code", {{"email", "eve@example.com"}})["code"], 0);
    EXPECT_THAT(call("POST", "/auth/email/code", {{"email", "eve@example.com"}}), IsRefusal(429, "Too many"));
    EXPECT_FALSE(service.signIn("grace@example.com").isEmpty());
}

TEST_F(Accounts, SignInNeedsTheCodeAndCountsTheInvitation)
{
    // The capital letter is deliberate: the account is kept under the address in lower case, and
    // signing in with this spelling again must find the same account.
    const QString email = "Bob@example.com";
    const QString invitation = *profile().invite->code;
    ASSERT_TRUE(resultOf(auth, &AuthService::sendEmailCode, email));
    const QString code = service.latestCode();
    // Neither a wrong code nor an unknown invitation uses up the code, so the sign-in that follows
    // succeeds with it.
    EXPECT_FALSE(resultOf(auth, &AuthService::loginWithEmail, email, code + '0', ""));
    EXPECT_FALSE(resultOf(auth, &AuthService::loginWithEmail, email, code, "NOBODY"));

    const LoginResponse bob = resultOf(auth, &AuthService::loginWithEmail, email, code, invitation).value();
    EXPECT_EQ(service.call("GET", "/auth/mev2", bob.token)["data"]["email"], "bob@example.com");
    EXPECT_EQ(profile().invite->totalInvites, 1U);
    // A second sign-in gives another token for the same account, not a new account.
    EXPECT_EQ(service.call("GET", "/auth/mev2", service.signIn(email))["data"]["id"], Json(*bob.userId));

    // An address with a control character in it is refused before any code is made for it.
    EXPECT_FALSE(resultOf(auth, &AuthService::sendEmailCode, "\x1b[2J@example.com"));
    EXPECT_THAT(call("POST", "/auth/google", {{"code", "x"}}), IsRefusal(501, "e-mail"));
}

TEST_F(Accounts, EveryCallOfAnAccountChecksTheToken)
{
    for (const QString route :
         {"GET /auth/mev2", "POST /qasr/hotword", "DELETE /qasr/hotword", "GET /qasr/hotwordlist",
          "POST /qasr/recognize", "POST /qasr/recognize/update", "POST /qasr/rewrite",
          "POST /qasr/recognize_assistant", "POST /translation/translate", "GET /textcorrection/groups/macos",
          "POST /textcorrection/groups", "PUT /textcorrection/groups/1", "DELETE /textcorrection/groups/1",
          "POST /qasr/recognize_long", "GET /qasr/long_history/1/20", "GET /qasr/long_audio/1",
          "DELETE /qasr/long_audio/1", "POST /qasr/long_audio/ai/1"}) {
        // Tries no token at all and the real one without its last character. The calls carry no
        // body and name records that need not exist, so the token has to be checked before either
        // of those.
        for (const QString& wrong : {QString(), token.chopped(1)}) {
            EXPECT_THAT(service.call(route.section(' ', 0, 0).toUtf8(), route.section(' ', 1), wrong),
                        IsRefusal(401, "sign in"))
                << route.toStdString();
        }
    }
}

TEST_F(Accounts, FilesArePrivateAndHoldNoToken)
{
    // Looks at the files directly in the data folder. The token of the signed-in account is in use
    // at this point, yet its text must be in none of them.
    for (QDirIterator files(service.dataFolder(), QDir::Files); files.hasNext();) {
        const QString path = files.next();
        EXPECT_TRUE(isPrivate(path)) << path.toStdString();
        EXPECT_FALSE(contentOf(path).contains(token.toUtf8()));
    }
}

TEST_F(Accounts, RecordsAddUpToTheWordTotal)
{
    QASRService records(client);
    // Zero is a valid count, a negative one is refused and must not lower the total: 7 + 0 + 5 =
    // 12.
    for (const qint64 count : {7, 0, 5, -3}) {
        const RecognizeRecordUpdateReq record{.appID = "vim", .wordsCount = count};
        EXPECT_EQ(resultOf(records, &QASRService::updateRecognizeRecord, record).has_value(), count >= 0);
    }
    EXPECT_EQ(profile().generatewords_total, 12U);
}

TEST_F(Accounts, HotWordsAreAddedReweightedAndDeleted)
{
    HotwordService words(client);
    // The last entry repeats the first word, so it changes the weight from 8 to 100 and keeps the
    // word's place at the front. The one with the quote must be stored as mere text, and "007"
    // must come back with its zeros and not as a number.
    for (const Hotword& word :
         {Hotword{"北京", 8}, {"'; DROP TABLE hot_words", 10}, {"007", 8}, {"北京", 100}})
        EXPECT_EQ(resultOf(words, &HotwordService::addHotword, word.text, word.weight), true);
    EXPECT_FALSE(resultOf(words, &HotwordService::addHotword, " ", 8));
    EXPECT_EQ(resultOf(words, &HotwordService::deleteHotword, "'; DROP TABLE hot_words", 10), true);
    EXPECT_THAT(resultOf(words, &HotwordService::getHotwordList).value(),
                ElementsAre(Hotword{"北京", 100}, Hotword{"007", 8}));
}

TEST_F(Accounts, GroupsAreEditedButPresetsNotDeleted)
{
    const TextCorrectionGroup preset = listGroups().at(0);
    ASSERT_TRUE(preset.isPreset());
    EXPECT_TRUE(resultOf(groups, &TextCorrectionService::createGroup, "笔记", "", apps, kOsType));
    EXPECT_TRUE(resultOf(groups, &TextCorrectionService::updateGroup, *preset.id, "Mine", "Shout", apps));
    EXPECT_FALSE(resultOf(groups, &TextCorrectionService::deleteGroup, *preset.id));
    // Signing in again must not put the presets back to their first state, or the edited prompt
    // would be lost.
    service.signIn();

    const std::vector<TextCorrectionGroup> edited = listGroups();
    EXPECT_EQ(edited.front().prompt, "Shout");
    EXPECT_EQ(edited.back().name, "笔记");
    EXPECT_EQ(edited.back().apps, apps);
    EXPECT_TRUE(resultOf(groups, &TextCorrectionService::deleteGroup, *edited.back().id));
    EXPECT_EQ(listGroups().size(), edited.size() - 1);
}

TEST_F(Accounts, AnotherAccountGetsNothing)
{
    const Json word{{"text", "Norvi"}, {"weight", 8}};
    call("POST", "/qasr/hotword", word);
    ASSERT_TRUE(resultOf(groups, &TextCorrectionService::createGroup, "Notes", "Tidy", apps, kOsType));
    const std::vector<TextCorrectionGroup> before = listGroups();
    // A group just created is the last in the list, so this is the path of the account's own group
    // and not of a preset.
    const QString group = "/textcorrection/groups/" + *before.back().id;

    const QString other = service.signIn("eve@example.com");
    EXPECT_EQ(service.call("GET", "/qasr/hotwordlist", other)["data"], Json::array());
    // The other account has the presets but not the group created above, hence one fewer.
    EXPECT_EQ(service.call("GET", "/textcorrection/groups/macos", other)["data"].size(), before.size() - 1);
    // The answer is 404 and not 403, the same as for a group that does not exist.
    EXPECT_THAT(service.call("PUT", group, other, {{"name", "x"}, {"prompt", "x"}, {"apps", Json::array()}}),
                IsRefusal(404, "group"));
    EXPECT_THAT(service.call("DELETE", group, other), IsRefusal(404, "group"));
    // The reply is not looked at; what counts is that the owner's list, read below, still has the
    // word.
    service.call("DELETE", "/qasr/hotword", other, word);

    EXPECT_EQ(listGroups(), before);
    EXPECT_EQ(call("GET", "/qasr/hotwordlist")["data"], Json::array({word}));
}

TEST_F(Accounts, WhatWasAcknowledgedSurvivesAKill)
{
    const QString key = service.variables()["NORVI_DEEPGRAM_API_KEY"];
    call("POST", "/qasr/hotword", {{"text", "Norvi"}, {"weight", 8}});
    ASSERT_TRUE(resultOf(groups, &TextCorrectionService::createGroup, "Notes", "Tidy", apps, kOsType));
    call("POST", "/qasr/recognize/update", {{"words_count", 9}});
    // The process gets no chance to write anything on its way out, so whatever it had already
    // answered for must be on disk by then. The token from before the restart is used again below.
    service.killAndRestart();

    EXPECT_EQ(call("GET", "/auth/mev2")["data"]["generate_words_total"], 9);
    EXPECT_EQ(call("GET", "/qasr/hotwordlist")["data"][0]["text"], "Norvi");
    EXPECT_EQ(call("GET", "/textcorrection/groups/macos")["data"].back()["name"], "Notes");
    EXPECT_EQ(service.variables()["NORVI_DEEPGRAM_API_KEY"], key);
}

TEST_F(Accounts, ADatabaseKeptWithoutALogOpensWithItsDataAndTakesOne)
{
    const Json word{{"text", "Norvi"}, {"weight", 8}};
    call("POST", "/qasr/hotword", word);
    const QString path = service.dataFolder() + "/service.sqlite";
    // Changes the journal mode if given an assignment, or just reads it if given nothing, and
    // returns the mode that SQLite then reports. The result is empty if the file cannot be opened.
    const auto journalMode = [&path](const QString& change) {
        QString mode;
        {
            // The inner block ends the life of the query and the database object first; Qt
            // requires that no copy of a connection is in use when it is removed by name.
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "journal");
            database.setDatabaseName(path);
            QSqlQuery query(database.open() ? database : QSqlDatabase());
            if (query.exec("PRAGMA journal_mode" + change) && query.next())
                mode = query.value(0).toString();
        }
        QSqlDatabase::removeDatabase("journal");
        return mode;
    };
    // As the service kept its file before it wrote ahead to a log.
    service.killAndRestart([&] {
        // Runs between the kill and the restart, since SQLite leaves the log mode only when no one
        // else has the file open. Leaving it moves the log's content into the file and deletes the
        // log.
        EXPECT_EQ(journalMode(" = DELETE"), "delete");
        EXPECT_FALSE(QFile::exists(path + "-wal"));
    });

    // The mode is stored in the file itself, so reading it from a second connection shows what the
    // service has set.
    EXPECT_EQ(journalMode(""), "wal");
    EXPECT_EQ(call("GET", "/qasr/hotwordlist")["data"], Json::array({word}));
}

TEST_F(Accounts, ADamagedDatabaseIsSetAside)
{
    const QString path = service.dataFolder() + "/service.sqlite";
    // The file and its log, which holds what is not yet in the file.
    service.killAndRestart([&path] {
        for (const auto& [file, text] : {std::pair(path, "not a database, though long enough for one"),
                                         std::pair(path + "-wal", "nor is this its log")}) {
            // Opening for writing alone empties the file first, so nothing of the old content is
            // left behind the text.
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(text);
        }
    });

    // The damaged file is kept under another name, not deleted. Its log must not stay beside the
    // new database, which would otherwise be opened together with it.
    EXPECT_THAT(contentOf(path + ".damaged"), HasText("not a database"));
    EXPECT_THAT(contentOf(path + "-wal"), testing::Not(HasText("nor is this its log")));
    EXPECT_FALSE(service.signIn().isEmpty());
}

TEST_F(Accounts, OnlyAnOlderVersionIsOfferedAnUpdate)
{
    const auto check = [this](const QString& version) {
        return service.call("GET", "/app/check?platform=macos&current_version=" + version)["data"];
    };
    // The running version compared with itself needs no update. The whole reply is compared, so
    // the empty address and description are part of what is checked.
    EXPECT_EQ(check(productVersion()), (Json{{"is_need_update", false},
                                             {"focus_update", false},
                                             {"update_url", ""},
                                             {"update_desc", ""},
                                             {"update_version", productVersion()}}));
    EXPECT_EQ(check("0.9")["is_need_update"], true);
}

} // namespace

} // namespace norvi
