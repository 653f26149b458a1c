/*
 * Checks the functions that turn server and local recording data into what the history page
 * displays, and the decoding of the messages that the page sends. None of this needs a web view.
 * The cases keep to the edges: dates without a zone, durations out of range, equal timestamps,
 * absent values and fields of the wrong type.
 */
#include "ui/history/WebHistoryData.h"

#include "support/SpokenAudio.h"
#include "support/Testing.h"
#include "ui/history/JSMessage.h"

namespace norvi {
namespace {

using Status = LongRecordingSession::RecordingStatus;

TEST(WebHistoryData, ShowsServerDatesInTheLocalZone)
{
    // The sign is reversed in this notation: CST-8 is eight hours ahead of UTC. So 08:05Z is shown
    // as 16:05, and the two texts without an offset are read as UTC.
    qputenv("TZ", "CST-8");
    for (const char* text : {"2025-03-01T08:05:00.123Z", "2025-03-01T16:05:00+0800",
                             "2025-03-01T07:05:00-01:00", "2025-03-01T08:05:00", "2025-03-01 08:05:00"})
        EXPECT_EQ(formatServerDate(text), "2025年3月1日 16:05") << text;
    // What cannot be read as a date with a time, month 13 included, is passed through unchanged.
    for (const char* text : {"01/03/2025", "2025-03-01", "2025-13-01 08:00:00"})
        EXPECT_EQ(formatServerDate(text), text);
    EXPECT_EQ(formatServerDate(""), "未知时间");
}

TEST(WebHistoryData, DurationsAreMinutesAndSeconds)
{
    // Fractions are cut, not rounded, and there are no hours: 3725 s is 62 * 60 + 5, so 62:05. A
    // negative or enormous value gives 0:00.
    for (const auto& [seconds, text] :
         {std::pair{59.9, "0:59"}, {3725, "62:05"}, {-1, "0:00"}, {1e300, "0:00"}})
        EXPECT_EQ(formatDuration(seconds), text);
    // The content decides and not the name: "a" has no suffix and is measured, "b.wav" holds no
    // audio and gives 0.
    EXPECT_NEAR(getAudioDuration(writeHomeFile("a", spokenWav("hello"))),
                double(spokenPcm("hello").size()) / 32000, 0.01);
    EXPECT_EQ(getAudioDuration(writeHomeFile("b.wav", "no audio")), 0);
}

TEST(WebHistoryData, TheQueueGroupsByStatusNewestFirst)
{
    const QDateTime noon({2026, 3, 14}, {12, 0});
    // Equal times keep the order given, so "first" stays ahead of "second". The completed session
    // is not among the pending ones but still counts in the total of 5.
    const Json queue = makePendingQueue({
        {.id = "first", .timestamp = noon, .status = Status::localSaved},
        {.id = "second", .timestamp = noon, .status = Status::recording},
        {.id = "newest", .timestamp = noon.addSecs(1), .status = Status::localSaved},
        {.id = "unlisted", .timestamp = noon, .status = Status::completed},
        {"failed", noon, "/a", "", 61, Status::uploadFailed, {}, 2, "why", 0, 0.1},
    });

    QStringList pending;
    for (const Json& session : queue["pending"])
        pending << session["id"].get<QString>();
    EXPECT_THAT(pending, testing::ElementsAre("newest", "first", "second"));
    EXPECT_EQ(queue["totalCount"], 5);
    EXPECT_EQ(queue["hasIssues"], true);
    // 61 s becomes 1:01, and the progress of 0.1 becomes 10.
    EXPECT_EQ(queue["failed"],
              Json::parse(R"([{"id": "failed", "timestamp": "2026年3月14日 12:00", "duration": "1:01",
        "recognizedText": "", "status": "上传失败", "statusColor": "#FF3B30", "wordCount": 0, "isLocal": true,
        "uploadAttempts": 2, "lastError": "why", "uploadProgress": 10}])"));
}

TEST(WebHistoryData, ADetailHasThirteenKeysAndAStatusByItsOccasion)
{
    const LongAudioDetail detail{{.id = "7", .mindMapUrl = "map"}, "audio"};
    const Json shown = detailObject(convertServerDetail(detail, false));

    EXPECT_EQ(shown.size(), 13);
    // An absent summary is sent as null and not left out, so the page finds the key either way.
    EXPECT_EQ(shown["summary"], nullptr);
    EXPECT_EQ(shown["audioUrl"], "audio");
    EXPECT_EQ(shown["status"], "completed");
    EXPECT_EQ(convertServerDetail(detail, true).status, "已完成");
}

TEST(JSMessage, NamesAreExactAndFieldsAreTyped)
{
    EXPECT_EQ(messageNames().size(), 23);
    EXPECT_EQ(messageTypeNamed("refreshDetail"), JSMessageType::refreshDetail);
    EXPECT_EQ(messageTypeNamed("DeleteSession"), std::nullopt);
    for (const char* body : {R"({"sessionId": 1})", R"({"fileSize": "1"})", R"({"fileSize": 1.5})"})
        EXPECT_FALSE(decodeJsonBytes<JSMessage>(body)) << body;
    // A null counts as absent and the unknown x is ignored, so just the id is written back.
    EXPECT_EQ(encodeJson(decodeJsonBytes<JSMessage>(R"({"sessionId": "a", "text": null, "x": 1})").value()),
              R"({"sessionId":"a"})");
}

} // namespace
} // namespace norvi
