/*
 * Drives the cloud services through one scripted server and compares the exact requests, the error
 * texts and the reading of replies. The fixture wraps the service methods as Call objects with
 * fixed arguments, so that tables can run many of them through the same steps. requestOf() returns
 * what a call sent and errorFor() what it made of a given reply; both note the number of earlier
 * requests first, so that they look at their own. Expected bodies are compared as bytes, so key
 * order and omitted keys matter.
 */
#include "api/AIAssistantService.h"
#include "api/CloudTest.h"
#include "api/HotwordService.h"
#include "api/RewriteTextService.h"
#include "api/TextCorrectionService.h"
#include "api/TranslationService.h"

namespace norvi {
namespace {

using Groups = std::vector<TextCorrectionGroup>;
using Call = std::function<void(Completion<>)>;

/// So that calls with different results fit one table.
auto ignoringValue(const Completion<>& done)
{
    // The lambda is generic, so it fits a completion of any result type; it drops the value and
    // passes on the error.
    return [done](const auto& result) { done(result ? Result<>() : failure(result.error())); };
}

struct CloudServices : CloudTest {
    HotwordService hotwords{client};
    QASRService qasr{client};
    RewriteTextService rewriter{client};
    TextCorrectionService groups{client};
    TranslationService translator{client};
    AIAssistantService assistant{client, settings, clock};

    // Used by the updateGroup call and by the listing test.
    const TextCorrectionService::Apps apps{{"kate", "Kate", "macos"}};
    const Call addWord = [this](auto done) { hotwords.addHotword("Qt", 100, ignoringValue(done)); };
    const Call deleteWord = [this](auto done) { hotwords.deleteHotword("Qt", 8, ignoringValue(done)); };
    const Call listWords = [this](auto done) { hotwords.getHotwordList(ignoringValue(done)); };
    const Call report = [this](auto done) {
        qasr.updateRecognizeRecord({{}, "kate", "Kate", "clipboard", "macos", "m", 0}, ignoringValue(done));
    };
    // The length is given because the audio begins with a zero byte, which would otherwise end the
    // text at once. The line break after it must not be confused with those of the form.
    const Call recognize = [this](auto done) {
        qasr.recognizeAudioFile({"m4a", {}, "", "fr", false, true, {"\0\r\n", 3}}, ignoringValue(done));
    };
    const Call rewrite = [this](auto done) {
        rewriter.rewriteText("你好", "kate", {}, "macos", ignoringValue(done));
    };
    const Call translate = [this](auto done) {
        translator.translateText("hi", "macos", {}, "fr", ignoringValue(done));
    };
    const Call listGroups = [this](auto done) { groups.getGroups("macos", ignoringValue(done)); };
    // Group changes already complete without a value, so they need no wrapper.
    const Call createGroup = [this](auto done) { groups.createGroup("n", "p", {}, "macos", done); };
    const Call updateGroup = [this](auto done) { groups.updateGroup("7", "n", "p", apps, done); };
    // The id holds characters with a meaning in a URL, among them a percent sign that is already
    // part of an escape.
    const Call deleteGroup = [this](auto done) { groups.deleteGroup("../a b?%2F#", done); };
    const Call instruct = [this](auto done) {
        assistant.processWithAudioInstruction({"m4a", "kate", {}, {}, false, "a\nb", "pcm"},
                                              ignoringValue(done));
    };

    ReceivedRequest requestOf(const Call& call)
    {
        const size_t index = server.requests().size();
        // The outcome does not matter here, only the request that the call leaves behind.
        outcomeOf(call);
        return server.waitForRequest("*", index);
    }

    QString errorFor(const Call& call, const ScriptedReply& reply)
    {
        server.on("*", reply);
        const size_t index = server.requests().size();
        const Awaited<> awaited;
        call(awaited.completion());
        // The request has to be on its way before the clock moves, so that the held reply is what
        // runs into the time limit.
        server.waitForRequest("*", index);
        // Each poll moves the clock by another minute until the call is done, so this fits
        // services with different limits.
        if (reply.delivery == ScriptedReply::Delivery::held)
            EXPECT_TRUE(waitUntil([&] { return clock.advance(60s), awaited.isDone(); }));
        return errorOf(awaited.get());
    }
};

TEST_F(CloudServices, EachCallSendsItsMethodPathHeadersAndBody)
{
    // Rows that leave out the last fields expect an empty body, and the group calls without a
    // content type expect no such header. The rewritten text travels as Base64 of its UTF-8 bytes.
    // Arguments given as {} do not appear in the JSON, but a words_count of 0 does.
    const struct {
        Call call;
        QByteArray line;
        QByteArray contentType;
        QByteArray body;
    } cases[] = {
        {addWord, "POST /qasr/hotword", kJsonContentType, R"({"text":"Qt","weight":100})"},
        {deleteWord, "DELETE /qasr/hotword", kJsonContentType, R"({"text":"Qt","weight":8})"},
        {listWords, "GET /qasr/hotwordlist", kJsonContentType},
        {report, "POST /qasr/recognize/update", kJsonContentType,
         R"({"app_id":"kate","app_name":"Kate","model_name":"m","os_type":"macos",)"
         R"("text_input_method":"clipboard","words_count":0})"},
        {rewrite, "POST /qasr/rewrite", kJsonContentType,
         R"({"app_id":"kate","base64_text":"5L2g5aW9","os_type":"macos"})"},
        {translate, "POST /translation/translate", kJsonContentType,
         R"({"os_type":"macos","target_language":"fr","text":"hi"})"},
        {listGroups, "GET /textcorrection/groups/macos"},
        {createGroup, "POST /textcorrection/groups", kJsonContentType,
         R"({"apps":[],"name":"n","os_type":"macos","prompt":"p"})"},
        {updateGroup, "PUT /textcorrection/groups/7", kJsonContentType,
         R"({"apps":[{"app_id":"kate","app_name":"Kate","os_type":"macos"}],"name":"n","prompt":"p"})"},
        {deleteGroup, "DELETE /textcorrection/groups/..%2Fa%20b%3F%252F%23"},
    };
    // Made before a token is stored, so there must be no header at all, not an empty one.
    EXPECT_FALSE(requestOf(listWords).headers.contains("authorization"));
    storeToken("secret-token");
    for (const auto& [call, line, contentType, body] : cases) {
        const ReceivedRequest request = requestOf(call);
        // In the last row the slash, space, question mark and hash of the id are escaped, and its
        // percent sign becomes %25. The id thus stays one path segment, and "%2F" is not read as a
        // slash.
        EXPECT_EQ(QByteArray(request.method + ' ' + request.target), line);
        EXPECT_EQ(request.headers["content-type"], contentType) << line.data();
        EXPECT_EQ(request.headers["authorization"], "Bearer secret-token") << line.data();
        EXPECT_EQ(request.body, body);
    }
    // The log may name the header, but must hold neither the token nor the request body.
    EXPECT_THAT(log.text(), HasText("Request Header:[Authorization"));
    EXPECT_THAT(log.text(), testing::Not(testing::AnyOf(HasText("secret-token"), HasText("words_count"))));
}

TEST_F(CloudServices, UploadsAreMultipartForms)
{
    // Returns the form's body with its random boundary replaced by "B", so that it can be compared
    // byte for byte.
    const auto formOf = [this](const Call& call, const QByteArray& path) {
        ReceivedRequest request = requestOf(call);
        const QByteArray type = request.headers["content-type"];
        EXPECT_EQ(request.target, path);
        EXPECT_THAT(type.toStdString(),
                    testing::MatchesRegex("multipart/form-data; boundary=Boundary-[0-9A-F-]{36}"));
        return request.body.replace(type.split('=').last(), "B");
    };
    // The stated return type makes a QByteArray of the chain, even where + builds a lazy
    // expression that refers to the parameters.
    const auto field = [](const QByteArray& name, const QByteArray& value) -> QByteArray {
        return "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    // The file is the last part, so this also writes the closing boundary.
    const auto audio = [](const QByteArray& bytes) -> QByteArray {
        return "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"audio.m4a\"\r\n"
               "Content-Type: audio/m4a\r\n\r\n"
               + bytes + "\r\n--B--\r\n";
    };
    // The argument given as {} sends no field, while the empty app name is sent as an empty one.
    // The order of the fields is part of the comparison.
    EXPECT_EQ(formOf(recognize, "/qasr/recognize"),
              field("file_type", "m4a") + field("app_name", "") + field("os_type", "macos")
                  + field("out_language", "fr") + field("version", "v2") + field("over_over", "false")
                  + field("enable_custom_prompt", "true") + audio({"\0\r\n", 3}));
    // The line break in the source text must arrive unchanged.
    EXPECT_EQ(formOf(instruct, "/qasr/recognize_assistant"),
              field("file_type", "m4a") + field("app_id", "kate") + field("os_type", "macos")
                  + field("version", "v2") + field("over_over", "false") + field("source_text", "a\nb")
                  + audio("pcm"));
}

TEST_F(CloudServices, EachServiceNamesItsFailuresItsOwnWay)
{
    const QString timedOut = "The request timed out. (URLLoadingErrorDomain -1001)";
    const QString slow = "请求超时: 服务器响应时间超过10秒";
    // Services in the last three rows leave the network fields empty, which means that they pass
    // the transport's error on without wrapping it.
    const struct {
        std::vector<Call> calls;
        QString refused;
        QString timeOut;
        QString networkPrefix;
        QString networkDomain;
    } services[] = {
        {{addWord, deleteWord, listWords},
         "API错误: no (HotwordServiceErrorDomain 7)",
         slow + " (HotwordServiceTimeoutErrorDomain -1001)",
         "网络请求失败: ",
         "HotwordServiceNetworkErrorDomain -1"},
        {{recognize},
         "API错误: no (QASRServiceErrorDomain 7)",
         slow + " (QASRServiceTimeoutErrorDomain -1001)",
         "网络请求失败: ",
         "QASRServiceNetworkErrorDomain -1"},
        {{rewrite},
         "智能优化API错误: no (RewriteTextServiceErrorDomain 7)",
         "智能优化请求超时 (RewriteTextServiceTimeoutErrorDomain -1001)",
         "智能优化网络请求失败: ",
         "RewriteTextServiceNetworkErrorDomain -1"},
        {{instruct},
         "AI 助手服务错误: no (AIAssistantServiceErrorDomain 7)",
         "AI 助手请求超时 (AIAssistantServiceTimeoutErrorDomain -1001)",
         "AI 助手网络请求失败: ",
         "AIAssistantServiceNetworkErrorDomain -1"},
        {{report}, "API错误: no (QASRServiceErrorDomain 7)", timedOut},
        {{translate}, "翻译API错误: no (TranslationServiceErrorDomain 7)", timedOut},
        {{listGroups, createGroup, updateGroup, deleteGroup},
         "服务器错误(7): no (APIResponseError 0)",
         timedOut},
    };
    for (const auto& service : services) {
        // Builds the expected text: the service's prefix, the cause, and the service's own domain
        // or, where it has none, that of the cause.
        const auto failedCall = [&](const QString& cause, const QString& causeDomain) -> QString {
            const QString domain = service.networkDomain.isEmpty() ? causeDomain : service.networkDomain;
            return service.networkPrefix + cause + " (" + domain + ")";
        };
        for (const Call& call : service.calls) {
            EXPECT_EQ(errorFor(call, ScriptedReply::refusal(7, "no")), service.refused);
            // The reply would be a success but is held back, so the call can only end at its time
            // limit.
            EXPECT_EQ(errorFor(call, ScriptedReply::success().held()), service.timeOut);
            // A gateway's HTML page is reported as unreadable JSON; the status 502 does not show
            // in the error.
            EXPECT_EQ(errorFor(call, {"<html>Bad Gateway</html>", 502}),
                      failedCall("The data is not valid JSON.", "DecodingErrorDomain 1"));
            // The connection breaks while the reply is being delivered, which is a transport
            // failure and not a decoding one.
            EXPECT_EQ(errorFor(call, ScriptedReply::success().delivered(ScriptedReply::Delivery::cut)),
                      failedCall("The network connection was lost.", "URLLoadingErrorDomain -1005"));
        }
    }
    // An error of the operating system gains a hint about permissions in its text.
    EXPECT_THAT(QASRService::recognitionError({kPosixErrorDomain, 1}).toString(),
                HasText("check your app's network permissions. (POSIXErrorDomain 1)"));
}

TEST_F(CloudServices, EnvelopesAndPayloadsAreReadStrictly)
{
    const char* unknown = "未知错误 (APIResponseError 2)";
    // The cases separate three kinds of failure. Broken JSON gives decoding error 1, a code of the
    // wrong type gives 2, and a payload of the wrong shape gives the unknown error. A translation
    // may lack its text but not its data. A null word list is fine, while a group list must be
    // there, and each group needs its apps. For changes to groups, only data of false means a
    // refusal. A msg that is not text gives way to message.
    const struct {
        Call call;
        QByteArray body;
        const char* outcome;
    } cases[] = {
        {translate, R"({"code": 0, "data": {}})", "success"},
        {translate, R"({"code": 0})", unknown},
        {translate, R"({"code": 0, "data": "text"})", unknown},
        {translate, R"({"code": 0, "data": {"text": 1}})", unknown},
        {translate, R"({"code": "0"})", "(DecodingErrorDomain 2)"},
        {translate, "", "(DecodingErrorDomain 1)"},
        {translate, "\xff\xfe", "(DecodingErrorDomain 1)"},
        {translate, R"({"code": 5, "msg": null})", "翻译API错误: Unknown error"},
        {translate, R"({"code": 5, "msg": 1, "message": "m"})", "服务器错误(5): m"},
        {listWords, R"({"code": 0, "data": null})", "success"},
        {listWords, R"({"code": 0, "data": [{"text": "a", "weight": 10.5}]})", unknown},
        {listGroups, R"({"code": 0})", unknown},
        {listGroups, R"({"code": 0, "data": [{"name": "n", "os_type": "o", "prompt": "p"}]})", unknown},
        {createGroup, R"({"code": 0})", "success"},
        {createGroup, R"({"code": 0, "data": 0})", "success"},
        {createGroup, R"({"code": 0, "data": false})", "declined"},
        {updateGroup, R"({"code": 0, "data": false})", "declined"},
        {deleteGroup, R"({"code": 0, "data": false})", "declined"},
    };
    // The HTTP status is 500 throughout, yet some cases succeed: the envelope decides, not the
    // status.
    for (const auto& [call, body, outcome] : cases)
        EXPECT_THAT(errorFor(call, {body, 500}), HasText(outcome)) << body.data();
}

TEST_F(CloudServices, RepliesReachTheCaller)
{
    // One reply serves all three services, as each picks out the fields it knows; the null message
    // must arrive as an absent one.
    server.on("*", ScriptedReply::success(R"({"text": "t", "id": "9", "over_over": true, "message": null})"));
    const auto recognized = outcomeOf<RecognizeAudioFileResponse>([&](auto done) {
                                qasr.recognizeAudioFile({"m4a"}, done);
                            }).value();
    EXPECT_EQ(std::tie(recognized.text, recognized.id, recognized.over_over, recognized.message),
              std::tuple("t", "9", true, std::nullopt));
    EXPECT_EQ(
        outcomeOf<RewriteTextResponse>([&](auto done) { rewriter.rewriteText("", {}, {}, {}, done); })->text,
        "t");
    EXPECT_EQ(
        outcomeOf<TranslationReply>([&](auto done) { translator.translateText("", "", {}, "", done); })->text,
        "t");

    // The first group has every field and the second just a name. Both must survive encoding and
    // reading back. The second encodes without its unset id, but with empty text and an empty list
    // for the fields that are required.
    const Groups listed{{"1", "Mail", "preset", "macos", "Be brief", apps, "then", "now"}, {.name = "Own"}};
    server.on("*", ScriptedReply::success(encodeJson(listed)));
    EXPECT_EQ(outcomeOf<Groups>([&](auto done) { groups.getGroups("macos", done); }), listed);
    EXPECT_EQ(encodeJson(listed[1]), R"({"apps":[],"name":"Own","os_type":"","prompt":""})");
}

TEST_F(CloudServices, WhatCannotBeSentFailsBeforeAnyTransfer)
{
    // An empty id would leave no path segment, and the dots would be resolved as steps within the
    // path. Escaping does not help, as dots stay as they are, so these ids are refused.
    for (const char* id : {"", ".", ".."})
        EXPECT_EQ(outcomeOf([&](auto done) { groups.deleteGroup(id, done); }),
                  failure(apiError(APIError::invalidURL)));
    EXPECT_THAT(errorOf(outcomeOf<RewriteTextResponse>(
                    [&](auto done) { rewriter.rewriteText(QChar(0xD800), {}, {}, {}, done); })),
                HasText("文本编码失败"));

    // An empty environment gives no cloud address, and the error names the variable that would set
    // it.
    APIClient unconfigured(http, ServiceAddresses::fromEnvironment({}).cloud, credentials);
    EXPECT_THAT(errorOf(outcomeOf<APIResponse>([&](auto done) {
                    unconfigured.send({"GET", "/a"}, done);
                })),
                HasText("NORVI_CLOUD_URL"));
    // Covers the whole test: none of the failures above reached the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CloudServices, TheAssistantsMockAnswersAfterHalfASecond)
{
    settings.set(kAssistantMockMode, true);
    const Awaited<RecognizeAudioAssistantResponse> reply;
    // In mock mode no transfer is under way, so the returned handle is not running although the
    // answer is still to come.
    EXPECT_FALSE(assistant.processWithAudioInstruction({.sourceText = "S"}, reply.completion()).isRunning());
    // 499 ms is one short of the half second, so the next millisecond brings the answer.
    clock.advance(499ms);
    EXPECT_FALSE(reply.isDone());
    clock.advance(1ms);
    EXPECT_EQ(reply.get()->text, "处理结果：S（已根据\"模拟语音指令\"处理）");

    // The mock picks its answer by words in the instruction. This one asks for both a translation
    // and a summary, and the translation wins.
    EXPECT_EQ(AIAssistantService::mockText("Translate 总结", "S"), "Translation: S (mock)");
    EXPECT_EQ(AIAssistantService::mockText("重写", "S"), "改写后：S（已优化）");
    // A summary quotes 30 characters at most, so the 31st is replaced by dots.
    EXPECT_EQ(AIAssistantService::mockText("总结", QString(31, 'x')),
              "总结：" + QString(30, 'x') + "...（这是总结）");
    EXPECT_THAT(AIAssistantService::mockText("写信", {}), HasText("敬礼"));
    EXPECT_THAT(AIAssistantService::mockText("代码", {}), HasText("func example"));
    // Without a known word, the answer quotes the instruction itself.
    EXPECT_EQ(AIAssistantService::mockText("I", {}), "根据\"I\"生成的内容（mock）");
}

} // namespace
} // namespace norvi
