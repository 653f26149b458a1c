/*
 * Runs the local service with a scripted HTTP server in the place of its language model, and
 * checks both ends: what the model was sent and what the client got back. A test scripts the reply
 * for kRoute, makes a call through a client service or plain HTTP, then reads the newest request
 * the model recorded. That record is shared state, so instructions() and text() describe the
 * latest call and must be read before another one is made.
 */
#include "ServiceTest.h"
#include "api/AIAssistantService.h"
#include "api/RewriteTextService.h"
#include "api/TranslationService.h"
#include "support/ScriptedHttpServer.h"
#include "support/SpokenAudio.h"
#include "util/Product.h"

namespace norvi {

namespace {

using testing::Not;

constexpr auto kRoute = "POST /v1/chat/completions";

// Holds just the path choices[0].message.content, which is where the answer is looked for.
ScriptedReply modelSays(const QString& text)
{
    return {encodeJson({{"choices", Json::array({{{"message", {{"content", text}}}}})}})};
}

/// A base, so that it listens before the service starts.
struct WithModel {
    ScriptedHttpServer model;
};

// Bases are destroyed in reverse order too, so the model outlives the service that may still be
// talking to it.
class Writing : protected WithModel, public ServiceTest {
protected:
    Writing()
        : ServiceTest({{"NORVI_LOCAL_LLM_URL", model.url("/v1/").toString()},
                       {"NORVI_LOCAL_LLM_MODEL", "small"},
                       {"NORVI_LOCAL_LLM_KEY", "sesame"}})
    {
        // The space and the line break around the word make each test that expects "Written."
        // check the trimming as well.
        model.on(kRoute, modelSays(" Written.\n"));
    }

    Result<RewriteTextResponse> rewrite(const QString& appId)
    {
        return resultOf(rewriting, &RewriteTextService::rewriteText, "你好 world", appId, "App", kOsType);
    }

    // Needs a request that has reached the model, since back() of an empty list is undefined.
    QString lastMessage(int index) { return model.requests().back().json()["messages"][index]["content"]; }
    QString instructions() { return lastMessage(0); }
    QString text() { return lastMessage(1); }

    RewriteTextService rewriting{client};
};

TEST_F(Writing, ARewriteUsesThePromptOfTheApplicationsGroup)
{
    EXPECT_EQ(rewrite("slack").value().text, "Written.");
    EXPECT_THAT(instructions(), HasText("casual"));
    EXPECT_EQ(text(), "你好 world");
    EXPECT_EQ(model.requests().back().headers["authorization"], "Bearer sesame");
    EXPECT_EQ(model.requests().back().json()["model"], "small");

    const Json slack{{"app_id", "slack"}, {"app_name", "Slack"}, {"os_type", kOsType}};
    // The new group takes effect on the next rewrite without a restart. vim is not among its apps,
    // so its prompt must stay free of "Shout".
    call("POST", "/textcorrection/groups",
         {{"name", "Loud"}, {"prompt", "Shout"}, {"apps", Json::array({slack})}});
    ASSERT_TRUE(rewrite("slack"));
    EXPECT_THAT(instructions(), HasText("Shout"));
    ASSERT_TRUE(rewrite("vim"));
    EXPECT_THAT(instructions(), Not(HasText("Shout")));
}

TEST_F(Writing, TranslationAndTheAssistantPassOnWhatTheyAreGiven)
{
    TranslationService translation(client);
    EXPECT_EQ(resultOf(translation, &TranslationService::translateText, "hello", kOsType, std::nullopt, "ja")
                  .value()
                  .text,
              "Written.");
    EXPECT_THAT(instructions(), HasText("\"ja\""));

    AIAssistantService assistant(client, settings, clock);
    // The spoken words become the instruction and the selected text follows after a blank line,
    // its CRLF pairs untouched.
    const RecognizeAudioAssistantRequest request{
        .fileType = "wav", .sourceText = "A long\r\n\r\nletter", .audioData = spokenWav("make this shorter")};
    EXPECT_EQ(resultOf(assistant, &AIAssistantService::processWithAudioInstruction, request).value().text,
              "Written.");
    EXPECT_EQ(text(), "make this shorter\n\nSelected text: A long\r\n\r\nletter");
}

TEST_F(Writing, ASummaryIsAnsweredAtTheTopLevelAndKept)
{
    const QString id = upload("/qasr/recognize_long", spokenWav("hello world"))["data"]["id"];
    // Recognition runs in the background. The entry carries a "status" until it is done, and the
    // summary needs the finished text.
    ASSERT_TRUE(waitUntil([&] { return !call("GET", "/qasr/long_audio/" + id)["data"].contains("status"); }));
    // The default answer "Written." is no JSON, so no summary can be read from it.
    EXPECT_THAT(call("POST", "/qasr/long_audio/ai/" + id), IsRefusal(502, "no usable summary"));

    model.on(
        kRoute,
        modelSays(R"(```json {"summary": "A greeting.", "keywords": ["world"], "todos": ["reply"]} ```)"));
    Json reply = call("POST", "/qasr/long_audio/ai/" + id);
    EXPECT_EQ(text(), "hello world");
    EXPECT_EQ(reply["summary"], "A greeting.");
    EXPECT_EQ(reply["todos"][0], "reply");
    // What the model calls keywords is kept as keypoints, and here it is read under "data", unlike
    // the summary reply above.
    EXPECT_EQ(call("GET", "/qasr/long_audio/" + id)["data"]["keypoints"][0], "world");
}

TEST_F(Writing, AFailingModelIsARefusalThatNeverEndsTheSession)
{
    // Two error statuses, a body that is no JSON, an empty list of choices, an answer that trims
    // to nothing and a connection cut midway.
    for (const ScriptedReply& reply :
         {ScriptedReply{"{}", 401}, ScriptedReply{"{}", 500}, ScriptedReply{"<html>"},
          ScriptedReply{R"({"choices": []})"}, modelSays(" "),
          modelSays("x").delivered(ScriptedReply::Delivery::cut)}) {
        model.on(kRoute, reply);
        const Result<RewriteTextResponse> rewritten = rewrite("vim");
        ASSERT_FALSE(rewritten);
        // A 401 passed through would read to the client like its own login being refused, so the
        // model's status must not show in the code or in the text.
        EXPECT_EQ(rewritten.error().code, 502);
        EXPECT_THAT(rewritten.error().description, Not(HasText("401")));
    }
}

TEST_F(Writing, AClientMayLeaveBeforeTheModelAnswers)
{
    model.on(kRoute, modelSays("Late.").held());
    const HttpTask task =
        rewriting.rewriteText("text", {}, {}, {}, [](const Result<RewriteTextResponse>&) {});
    // Cancelling before the request has arrived would not exercise a client that leaves while the
    // model is busy.
    model.waitForRequest();
    task.cancel();
    // The model still holds its reply here, so this shows that the service goes on answering
    // others meanwhile.
    EXPECT_EQ(call("GET", "/auth/mev2")["code"], 0);

    model.release();
    model.on(kRoute, modelSays("In time."));
    EXPECT_EQ(rewrite("vim").value().text, "In time.");
}

using WithoutAModel = ServiceTest;

TEST_F(WithoutAModel, TheRefusalNamesTheVariable)
{
    const auto isRefused = IsRefusal(501, "NORVI_LOCAL_LLM_URL");
    EXPECT_THAT(call("POST", "/qasr/rewrite", {{"base64_text", "aGk="}}), isRefused);
    EXPECT_THAT(call("POST", "/translation/translate", {{"text", "hi"}, {"target_language", "ja"}}),
                isRefused);
    // These bytes are no audio file, yet the answer is still the 501: the lack of a model is what
    // gets reported.
    EXPECT_THAT(upload("/qasr/recognize_assistant", "audio"), isRefused);
}

} // namespace

} // namespace norvi
