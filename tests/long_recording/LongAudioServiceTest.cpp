/*
 * Checks how LongAudioService builds its requests and reads the replies of a scripted cloud. The
 * helpers go through call(), which scripts one reply, starts the operation and hands back its
 * result, so a test reads as a list of replies and outcomes. The recorded requests, the log and
 * progress build up over a test, and checks on them count the calls made before.
 */
#include "long_recording/LongRecordingTest.h"

namespace norvi {
namespace {

using namespace testing;

class LongAudio : public LongRecordingTest {
protected:
    LongAudio() { launch(); }

    // T has to be named by the caller, as it appears in no parameter from which it could be
    // deduced. Parameters and Arguments are separate packs so that a literal or a lambda may be
    // passed and converted when invoked. The completion is appended, so the operation must take it
    // last.
    template <typename T, typename... Parameters, typename... Arguments>
    Result<T> call(const ScriptedReply& reply, void (LongAudioService::*operation)(Parameters...),
                   const Arguments&... arguments)
    {
        // The wildcard answers whichever route the operation picks; the route itself is checked
        // through the recorded requests.
        cloud.on("*", reply);
        const Awaited<T> result;
        std::invoke(operation, *service, arguments..., result.completion());
        return result.get();
    }

    auto upload(const ScriptedReply& reply,
                const LongAudioUpload& form = {"AUDIO", "m4a", {}, {}, {}, "macos"})
    {
        return call<RecognizeLongAudioFileResponse>(reply, &LongAudioService::recognizeLongAudioFile, form,
                                                    [this](double fraction) { progress << fraction; });
    }
    auto detail(const ScriptedReply& reply, const QString& id = "7")
    {
        return call<LongAudioDetail>(reply, &LongAudioService::getLongAudioDetail, id);
    }
    auto history(const ScriptedReply& reply)
    {
        return call<LongAudioHistoryResponse>(reply, &LongAudioService::getLongAudioHistory, 2, 20);
    }
    auto process(const ScriptedReply& reply, const QString& id = "7")
    {
        return call<LongAudioAIProcessResponse>(reply, &LongAudioService::processWithAI, id);
    }
    auto remove(const ScriptedReply& reply, const QString& id = "7")
    {
        return call<void>(reply, &LongAudioService::deleteLongAudio, id);
    }

    QList<double> progress;
};

// Turns results of different types, void included, into strings that fit in one list.
template <typename T>
QString outcomeOf(const Result<T>& result)
{
    return result ? "success" : QString("%1 %2").arg(result.error().code).arg(result.error().description);
}

TEST_F(LongAudio, AnUploadIsAFormOfTheFieldsGiven)
{
    signIn("secret-token");
    const auto reply = upload(ScriptedReply::success(R"({"id": "7", "text": "hi"})"));

    const ReceivedRequest request = cloud.waitForRequest(kUploadRoute);
    // The boundary is not known beforehand, so it is cut from the header and replaced by "B" to
    // compare the whole body. The three empty fields of the default form must leave no part
    // behind.
    const QByteArray boundary = request.headers["content-type"].split('=').last();
    EXPECT_EQ(boundary.size(), 36);
    EXPECT_EQ(QByteArray(request.body).replace(boundary, "B"),
              "--B\r\nContent-Disposition: form-data; name=\"file_type\"\r\n\r\nm4a\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"os_type\"\r\n\r\nmacos\r\n"
              "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"audio.m4a\"\r\n"
              "Content-Type: audio/m4a\r\n\r\nAUDIO\r\n--B--\r\n");
    EXPECT_EQ(request.headers["authorization"], "Bearer secret-token");
    EXPECT_EQ(reply.value().id, "7");
    EXPECT_EQ(reply->text, "hi");
    EXPECT_THAT(log.text(), AllOf(HasText("识别成功，ID: 7"), Not(HasText("secret-token"))));

    // With null as data the fields are read from the top level.
    EXPECT_EQ(upload({R"({"id": "top", "data": null})"}).value().id, "top");
    // An id of the wrong type counts as missing and does not fail the upload.
    EXPECT_EQ(upload(ScriptedReply::success(R"({"id": 7})")).value().id, std::nullopt);
    EXPECT_FALSE(upload(ScriptedReply::success().delivered(ScriptedReply::Delivery::cut)));
    // Four uploads, one report of 1 for each, including the last: its body was sent in full before
    // the reply was cut.
    EXPECT_THAT(progress, ElementsAre(1, 1, 1, 1));
}

TEST_F(LongAudio, ARefusalByCodeOrByStatusFailsEveryCall)
{
    // A code other than 0 in the body wins over the HTTP status, so code 7 with status 500 gives
    // "7 no". With no code, or code 0, a bad status decides, even where data is present. The parse
    // error shows when the status gives no reason to fail: "<html>" with 502 reports 502, without
    // it the invalid JSON.
    const std::pair<ScriptedReply, QString> cases[]{
        {{R"({"code": 401})"}, "401 未知错误"},
        {{R"({"code": 7, "msg": "no"})", 500}, "7 no"},
        {{R"({"error": "down"})", 500}, "500 请求失败，状态码: 500"},
        {{R"({"code": 0, "data": {"list": []}})", 403}, "403 请求失败，状态码: 403"},
        {{"<html>", 502}, "502 请求失败，状态码: 502"},
        {{"<html>"}, "1 The data is not valid JSON."},
    };
    for (const auto& [reply, expected] : cases) {
        EXPECT_THAT((QStringList{outcomeOf(upload(reply)), outcomeOf(detail(reply)),
                                 outcomeOf(history(reply)), outcomeOf(process(reply))}),
                    Each(expected));
    }
    // Valid JSON of the wrong shape gets -1, a code that comes from the client and not from the
    // server.
    EXPECT_EQ(outcomeOf(upload({"[]"})), "-1 响应格式错误");
    EXPECT_EQ(outcomeOf(detail(ScriptedReply::success("null"))), "-1 响应格式错误");
    EXPECT_EQ(outcomeOf(process({R"({"success": false, "msg": "busy"})"})), "-1 busy");
    // Deleting has its own message, which is why it is not in the loop above. An empty body is no
    // error for it: 204 succeeds.
    EXPECT_EQ(outcomeOf(remove({"", 404})), "404 删除失败，状态码: 404");
    EXPECT_TRUE(remove({"", 204}));
}

TEST_F(LongAudio, AnIdIsOneSegmentOfThePath)
{
    // The results are ignored, as the requests are what counts. Unescaped, this id would climb out
    // of the path and start a query.
    detail({}, "../a b?");
    remove({}, "../a b?");
    process({}, "../a b?");
    history({});
    // Percent-encoding leaves dots as they are, so ".." cannot be made harmless and is refused
    // before a request goes out. The list below therefore has no fifth entry.
    EXPECT_EQ(outcomeOf(remove({}, "..")), "-1 无效的URL");

    QByteArrayList calls;
    for (const ReceivedRequest& request : cloud.requests())
        calls << request.method + ' ' + request.target + request.headers["authorization"];
    EXPECT_THAT(calls,
                ElementsAre("GET /qasr/long_audio/..%2Fa%20b%3F", "DELETE /qasr/long_audio/..%2Fa%20b%3F",
                            "POST /qasr/long_audio/ai/..%2Fa%20b%3F", "GET /qasr/long_history/2/20"));
}

TEST_F(LongAudio, APageIsLenientAboutPagingAndAnEntryThatCannotBeReadCostsOnlyItself)
{
    // Alters the middle entry of three, so that a skipped one shows as a gap between "6" and "8".
    // The unreadable page_count is in each page and must not matter.
    const auto pageWith = [this](const Json& more, const Json& changes = Json::object()) {
        Json entry = serverEntry("7");
        entry.update(changes);
        const Json list = Json::array({serverEntry("6"), entry, serverEntry("8")});
        return history({encodeJson({{"has_more", more}, {"page_count", "x"}, {"list", list}})});
    };
    // true and the number 1 mean more pages, the string "true" does not.
    EXPECT_TRUE(pageWith(true).value().hasMore);
    EXPECT_TRUE(pageWith(1).value().hasMore);
    EXPECT_FALSE(pageWith("true").value().hasMore);
    // 3.0 is accepted as the whole number 3, while 1.5 below makes its entry unreadable.
    EXPECT_EQ(pageWith(0, {{"words_count", 3.0}}).value().list.at(1).wordsCount, 3);
    for (const Json& bad : {Json{{"id", 7}}, Json{{"words_count", 1.5}}, Json{{"keypoints", "a"}}}) {
        const auto page = pageWith(true, bad);
        ASSERT_TRUE(page) << bad;
        EXPECT_THAT(page->list, ElementsAre(Field(&LongAudioItem::id, "6"), Field(&LongAudioItem::id, "8")));
        EXPECT_TRUE(page->hasMore);
    }
    // One line for each bad entry of the loop; the four pages before it skipped none.
    EXPECT_EQ(log.text().count("跳过无法读取的历史记录"), 3);
    // Leniency ends at the list: if it is missing or an object, the page fails.
    EXPECT_FALSE(history(ScriptedReply::success("{}")));
    EXPECT_FALSE(history(ScriptedReply::success(R"({"list": {}})")));
}

TEST_F(LongAudio, AnAIReplyIsReadFromItsTopLevelInEitherForm)
{
    EXPECT_EQ(process({R"({"processed_text": "a", "todos": ["b"]})"}).value().todos, QStringList("b"));
    // The summary lies under data here, so it is not found, though the reply as such succeeds.
    EXPECT_EQ(process(ScriptedReply::success(R"({"summary": "s"})")).value().summary, std::nullopt);
    // The other form: a text beside a success flag, which may be a number. Keywords given as a
    // plain string are tolerated here, but alone, as in the last case, they make the reply fail.
    const auto other = process({R"({"success": 1, "text": "t", "summary": "s", "keywords": "k"})"});
    EXPECT_EQ(other.value().processedText, "t");
    EXPECT_EQ(other->summary, "s");
    EXPECT_FALSE(process({R"({"keywords": "k"})"}));
}

} // namespace
} // namespace norvi
