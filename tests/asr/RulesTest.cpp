/*
 * Feeds fixed inputs to the plain functions and message types of speech recognition and compares
 * what comes back, without network, sound or clock. Most tests are tables whose rows hold an input
 * and its expected outcome. The Tencent transcript test goes furthest: it decodes JSON frames,
 * hands them in turn to a transcript, gathers each text to be shown, and then asks for the final
 * result.
 */
#include "asr/FeatureFlags.h"
#include "asr/deepgram/DeepgramResponse.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Message.h"
#include "asr/tencent_realtime_v2/TencentTranscript.h"
#include "config/Settings.h"
#include "support/Testing.h"

namespace norvi {
namespace {

TEST(Routing, ChineseGoesToTencentUnlessAProviderIsChosen)
{
    using enum FeatureFlags::ASRProvider;
    // One Settings object serves all the rows, so each row sets both keys and leaves nothing over
    // from the row before.
    Settings settings;
    // An explicit choice beats the language: "overseas" takes 16k_zh away from Tencent, and
    // "domestic" takes 16k_en to it. Under "auto" the type decides whatever its letter case, as
    // 16k_YUE shows, and an unrecognized choice still sends 16k_zh to the domestic provider.
    for (const auto& [chosen, type, provider] : {std::tuple("auto", "16k_zh", domestic),
                                                 {"auto", "16k_YUE", domestic},
                                                 {"auto", "16k_ja", overseas},
                                                 {"unknown", "16k_zh", domestic},
                                                 {"overseas", "16k_zh", overseas},
                                                 {"domestic", "16k_en", domestic}}) {
        settings.set(kAsrProvider, chosen);
        settings.set(kRecognitionType, type);
        EXPECT_EQ(resolveRealtimeProvider(settings).provider, provider) << chosen << ' ' << type;
    }
    // What follows the language is dropped, so 16k_zh-TW gives "zh" and 16k_en_large gives "en".
    // Cantonese is asked for as "zh", and an empty type falls back to "en".
    for (const auto& [type, code] :
         {std::pair("16k_zh-TW", "zh"), {"16k_yue", "zh"}, {"16k_en_large", "en"}, {"", "en"}})
        EXPECT_EQ(deepgramLanguageCode(type), code);
}

TEST(DeepgramSegments, ChineseRunsOnWithoutSpaces)
{
    // Segments are trimmed and the empty one vanishes without leaving a double space. A space goes
    // in after Latin text, as in "two 你好", but none after a Chinese character or "。", so "世界。" and
    // "Qt" touch.
    EXPECT_EQ(joinTranscriptSegments({" one ", "", "two", "你好", "世界。", "Qt"}), "one two 你好世界。Qt");
}

TEST(TencentErrors, NameTheCodeAndQuoteNoAddress)
{
    using namespace TencentRealtimeV2Error;
    // The server's own text is trimmed and put in brackets after the code.
    EXPECT_EQ(userFacingMessage(server(4002, " bad ")),
              "Recognition failed: authentication failed 4002 (bad)");
    // A detail that holds a web address is left out whole, brackets included.
    EXPECT_EQ(userFacingMessage(server(5000, "see https://example.com")),
              "Recognition failed: server error 5000");
    EXPECT_THAT(userFacingMessage(server(6001, "")), HasText("proxy or VPN"));
    EXPECT_EQ(userFacingMessage(sessionClosed()), "Recognition failed: session closed");
    EXPECT_EQ(userFacingMessage(timeout("实时识别连接超时")),
              "Recognition failed: connection timeout (实时识别连接超时)");
}

TEST(TencentMessages, AreTakenWholeOrNotAtAll)
{
    const QString sentence = R"("sentence":"A","sentence_type":1,"sentence_id":0,"speaker_id":-1)";
    // Rows with this outcome check only the beginning of the description, because the decoder's
    // own wording follows it.
    const QString undecodable = "Response error: JSON 解析失败: ";
    // A null message and a speaker_id of -1 are accepted. A negative start_time, a result without
    // voice_text_str, a boolean "final" and a code given as a string each refuse the whole frame.
    // A code other than 0 is reported as the server's error, with 未知错误 where the frame has no
    // message.
    for (const auto& [frame, outcome] : {
             std::pair<QString, QString>(R"({"code":0,"message":null,"words":[]})", ""),
             {R"({"code":0,"sentences":{)" + sentence + R"(,"start_time":0,"end_time":1}})", ""},
             {R"({"code":0,"sentences":{)" + sentence + R"(,"start_time":-1,"end_time":1}})", undecodable},
             {R"({"code":0,"result":{"slice_type":1,"index":0,"start_time":0,"end_time":1}})", undecodable},
             {R"({"code":0,"final":true})", undecodable},
             {R"({"code":"0"})", undecodable},
             {R"({"code":4001,"message":"bad"})", "Server error (4001): bad"},
             {R"({"code":4001})", "Server error (4001): 未知错误"},
         }) {
        const Result<TencentRealtimeV2Message> message = decodeTextMessage(frame.toLatin1());
        const QString described = message ? QString() : message.error().description;
        // The second condition is needed for the rows that expect success: their outcome is empty,
        // and an empty prefix would match any error.
        EXPECT_TRUE(described.left(outcome.size()) == outcome && described.isEmpty() == outcome.isEmpty())
            << frame.toStdString() << ": " << described.toStdString();
    }
    EXPECT_FALSE(decodeTextMessage(R"({"code":0,"message":null})")->message.has_value());
    // The byte 0xFF cannot occur in UTF-8, so this fails before any JSON is looked at.
    EXPECT_THAT(decodeTextMessage("\xff").error().description, HasText("UTF-8"));
}

TEST(TencentTranscripts, KeepTheSettledSentencesInOrderAndEndWithTheLongerText)
{
    // Type 1 settles a sentence, while type 0 may still be replaced by a later one with the same
    // id. The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
    const auto sentence = [](int type, int id, const QString& text) {
        return QString(R"({"code":0,"sentences":{"sentence":"%1","sentence_type":%2,"sentence_id":%3,)"
                       R"("speaker_id":0,"start_time":0,"end_time":1}})")
            .arg(text)
            .arg(type)
            .arg(id);
    };
    // Here type 2 settles the text and type 1 leaves it open.
    const auto slice = [](int type, int index, const QString& text) {
        return QString(R"({"code":0,"result":{"slice_type":%1,"index":%2,"start_time":0,"end_time":1,)"
                       R"("voice_text_str":"%3"}})")
            .arg(type)
            .arg(index)
            .arg(text);
    };
    // Each row holds the messages, the texts shown after them, the final text and the number of
    // settled sentences. Sentences are ordered by id and not by arrival: id 2 "乙" followed by id 1
    // "甲" shows "乙" and then "甲乙". A repeated id replaces its text, so "丙" takes the place of "甲"
    // and the count stays 1.
    const std::vector<std::tuple<QStringList, QStringList, QString, size_t>> cases{
        {{sentence(0, 0, "甲")}, {"甲"}, "甲", 0},
        {{sentence(0, 0, "甲"), sentence(1, 0, "乙"), sentence(0, 1, "丙")}, {"甲", "乙", "乙丙"}, "乙丙", 1},
        {{sentence(1, 2, "乙"), sentence(1, 1, "甲")}, {"乙", "甲乙"}, "甲乙", 2},
        {{sentence(1, 0, "甲"), sentence(1, 0, "丙")}, {"甲", "丙"}, "丙", 1},
        {{sentence(1, 0, " 甲 "), sentence(1, 1, "乙 ")}, {"甲", "甲 乙"}, " 甲 乙 ", 2},
        {{slice(2, 3, " 乙 "), slice(1, 4, " "), slice(1, 4, "丙")}, {"乙", "乙丙"}, "乙丙", 1},
        {{R"({"code":0,"final":1})"}, {}, "", 0},
        // English sentences keep a space between them, also where they carry none.
        {{slice(2, 0, "Good morning."), slice(2, 1, "How are you?"), slice(1, 2, "fine")},
         {"Good morning.", "Good morning. How are you?", "Good morning. How are you? fine"},
         "Good morning. How are you? fine",
         2},
        {{sentence(1, 0, "good morning"), sentence(0, 1, "we will"), sentence(1, 1, "we will meet")},
         {"good morning", "good morning we will", "good morning we will meet"},
         "good morning we will meet",
         2},
        {{slice(2, 0, "你好。"), slice(2, 1, "Hello"), slice(2, 2, "world")},
         {"你好。", "你好。Hello", "你好。Hello world"},
         "你好。Hello world",
         3},
    };
    for (const auto& [messages, partials, finalText, settled] : cases) {
        TencentTranscript transcript;
        QStringList shown;
        for (const QString& message : messages) {
            // A message that brings no text to show adds no entry, such as the blank slice or the
            // bare final marker. The decoded message is used unchecked, so each frame in the table
            // has to be valid.
            if (const auto text = transcript.handleMessage(*decodeTextMessage(message.toUtf8())))
                shown.append(*text);
        }
        const LiveRecognizerResult result = transcript.result("voice");
        EXPECT_EQ(shown, partials) << messages.join(' ').toStdString();
        EXPECT_EQ(result.finalText, finalText) << messages.join(' ').toStdString();
        EXPECT_EQ(result.stableSentences.size(), settled);
    }
}

TEST(DeepgramMessages, NameTheirErrorAndSkipWhatIsMalformed)
{
    // A missing description gives the general text 未知服务错误, but an empty one is taken as it is and
    // hides "message". Unknown fields such as "extra" do no harm, and an empty list of
    // alternatives gives an empty transcript.
    for (const auto& [frame, errorText] : {
             std::pair(R"({"err_msg":"too fast"})", std::optional<QString>("too fast")),
             {R"({"type":"Error"})", "未知服务错误"},
             {R"({"type":"Error","description":"","message":"ignored"})", ""},
             {R"({"type":"Results","channel":{"alternatives":[]},"extra":1})", std::nullopt},
         }) {
        const Result<DeepgramResponse> response = decodeJsonBytes<DeepgramResponse>(frame);
        ASSERT_TRUE(response) << frame;
        EXPECT_EQ(response->errorText, errorText) << frame;
        EXPECT_EQ(response->transcript, "");
    }
    // A number where a boolean belongs refuses the whole message instead of being converted.
    EXPECT_FALSE(decodeJsonBytes<DeepgramResponse>(R"({"is_final":1})"));
    EXPECT_EQ(decodeJsonBytes<DeepgramResponse>(R"({"metadata":{"request_id":"r1"}})")->requestId, "r1");
}

} // namespace
} // namespace norvi
