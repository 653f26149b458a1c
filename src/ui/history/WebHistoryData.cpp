/*
 * Turns local sessions, server entries and server details into one record type, and that into the
 * JSON that the pages read. A local session's label and colour come from its status, while a
 * server entry counts as completed unless it brings a status text. The queue is sorted first and
 * then shared out by status, which leaves each of its lists newest first. The list's JSON has
 * optional fields only where there is a value; the detail form is made from it by removing some
 * names and filling others with null.
 */
#include "ui/history/WebHistoryData.h"

#include "media/AudioDuration.h"
#include "ui/history/BridgeLog.h"
#include "util/Files.h"

#include <QRegularExpression>

#include <algorithm>

namespace norvi {

namespace {

using Status = LongRecordingSession::RecordingStatus;

constexpr auto kRed = "#FF3B30";
constexpr auto kOrange = "#FF9500";
constexpr auto kBlue = "#007AFF";
constexpr auto kGreen = "#34C759";
constexpr auto kDetailGreen = "#10B981";
constexpr auto kCompleted = "已完成";

// There is no default case, so that a compiler can warn of a status that is missing here. Reaching
// the end is undefined behaviour, so each new status needs a case.
std::pair<QString, QString> textAndColorOf(Status status)
{
    switch (status) {
    case Status::recording: return {"录制中", kRed};
    case Status::localSaved: return {"待上传", kOrange};
    case Status::uploading: return {"上传中", kBlue};
    case Status::uploaded: return {"已上传", kGreen};
    case Status::uploadFailed: return {"上传失败", kRed};
    case Status::processing: return {"处理中", kOrange};
    case Status::completed: return {kCompleted, kGreen};
    case Status::failed: return {"失败", kRed};
    }
    Q_UNREACHABLE();
}

std::optional<int> percentOf(std::optional<double> fraction)
{
    if (!fraction)
        return std::nullopt;
    // Clamped first and then cut, not rounded: 0.456 gives 45, and 1.7 gives 100.
    return int(std::clamp(*fraction, 0.0, 1.0) * 100);
}

} // namespace

WebSessionData convertLocalSession(const LongRecordingSession& session)
{
    const auto [status, color] = textAndColorOf(session.status);
    return {
        .id = session.id,
        .timestamp = formatDate(session.timestamp),
        .duration = formatDuration(session.duration),
        .recognizedText = session.recognizedText,
        .status = status,
        .statusColor = color,
        .wordCount = session.wordsCount,
        .isLocal = true,
        .serverId = session.serverId,
        .uploadAttempts = session.uploadAttempts,
        .lastError = session.lastError,
        .uploadProgress = percentOf(session.uploadProgress),
    };
}

// The id is also the `serverId`, and `isLocal` keeps its default of false. The colour is green
// whatever the status says.
WebSessionData convertServerItem(const LongAudioItem& item)
{
    return {
        .id = item.id,
        .timestamp = formatServerDate(item.createdAt),
        .duration = formatDuration(item.audioDuration),
        .recognizedText = item.text,
        .status = item.status.value_or(kCompleted),
        .statusColor = kGreen,
        .wordCount = item.wordsCount,
        .serverId = item.id,
        .summary = item.summary,
        .keypoints = item.keypoints,
        .topic = item.topic,
        .mindMapUrl = item.mindMapUrl,
    };
}

WebSessionData convertServerDetail(const LongAudioDetail& detail, bool refreshed)
{
    WebSessionData session = convertServerItem(detail);
    // A refreshed detail is shown as completed even if it brings another status. Otherwise its own
    // status is kept, with the English word standing in for an absent one.
    session.status = refreshed ? kCompleted : detail.status.value_or("completed");
    session.statusColor = kDetailGreen;
    session.audioUrl = detail.audioUrl;
    return session;
}

// Takes the sessions by value, because it sorts them and the caller's order must stay.
PendingQueue makePendingQueue(LongRecordingSessions sessions)
{
    sortSessionsNewestFirst(sessions);
    PendingQueue queue{.totalCount = std::ssize(sessions)};
    for (const LongRecordingSession& session : sessions) {
        // `failed` takes failed uploads only: a session with `Status::failed` goes into no list
        // and does not set `hasIssues`. With one session uploading, one recording and two
        // completed, `totalCount` is 4 while the lists hold 2.
        if (session.status == Status::uploadFailed)
            queue.failed.push_back(convertLocalSession(session));
        else if (session.status == Status::uploading)
            queue.uploading.push_back(convertLocalSession(session));
        else if (session.status == Status::recording || session.status == Status::localSaved)
            queue.pending.push_back(convertLocalSession(session));
    }
    return queue;
}

void sortSessionsNewestFirst(LongRecordingSessions& sessions)
{
    // Stable, so sessions with equal timestamps keep their order.
    std::ranges::stable_sort(sessions, std::greater(), &LongRecordingSession::timestamp);
}

QString formatDate(const QDateTime& instant)
{
    return instant.toLocalTime().toString(u"yyyy年M月d日 HH:mm");
}

QString formatServerDate(const QString& text)
{
    if (text.isEmpty())
        return "未知时间";
    // A date and a time: in UTC, or after a "T" with a zone, and then perhaps with a fraction.
    static const QRegularExpression kForms(
        R"(^\d{4}-\d\d-\d\d(?:[T ]\d\d:\d\d:\d\d|T\d\d:\d\d:\d\d(?:\.\d+)?(Z|[+-]\d\d:?\d\d))$)");
    const QRegularExpressionMatch match = kForms.match(text);
    // Group 1 is the zone. A text without one gets a "Z" and is read as UTC, so 08:30:00 is shown
    // as 16:30 in a zone eight hours ahead; a text with "+08:00" is parsed unchanged.
    const QDateTime instant = QDateTime::fromString(match.hasCaptured(1) ? text : text + 'Z', Qt::ISODate);
    // The pattern checks only digits and separators, so a month 13 gets past it and is caught by
    // `isValid`. A fraction without a zone does not match, and such a text is returned as it came.
    return match.hasMatch() && instant.isValid() ? formatDate(instant) : text;
}

QString formatDuration(double seconds)
{
    return minutesAndSeconds(seconds, 1);
}

double getAudioDuration(const QString& path)
{
    // A file that cannot be read is not decoded. Either failure is printed and becomes 0, so
    // callers cannot tell it from an empty recording.
    const Result<double> seconds = readFile(path).and_then(audioDuration);
    if (!seconds)
        printBridge("无法读取音频文件时长: " + seconds.error().toString());
    return seconds.value_or(0);
}

void to_json(Json& object, const WebSessionData& session)
{
    // The assignment replaces the whole object, so it has to come before the optional fields are
    // added.
    object = {
        {"id", session.id},
        {"timestamp", session.timestamp},
        {"duration", session.duration},
        {"recognizedText", session.recognizedText},
        {"status", session.status},
        {"statusColor", session.statusColor},
        {"wordCount", session.wordCount},
        {"isLocal", session.isLocal},
    };
    setIfPresent(object, "serverId", session.serverId);
    setIfPresent(object, "uploadAttempts", session.uploadAttempts);
    setIfPresent(object, "lastError", session.lastError);
    setIfPresent(object, "uploadProgress", session.uploadProgress);
    setIfPresent(object, "audioUrl", session.audioUrl);
    setIfPresent(object, "summary", session.summary);
    setIfPresent(object, "keypoints", session.keypoints);
    setIfPresent(object, "topic", session.topic);
    setIfPresent(object, "mindMapUrl", session.mindMapUrl);
}

void to_json(Json& object, const PendingQueue& queue)
{
    object = {
        {"failed", queue.failed},         {"uploading", queue.uploading},   {"pending", queue.pending},
        {"totalCount", queue.totalCount}, {"hasIssues", queue.hasIssues()},
    };
}

void to_json(Json& object, const WebHistoryData& data)
{
    object = {
        {"pendingQueue", data.pendingQueue}, {"completedSessions", data.completedSessions},
        {"isRecording", data.isRecording},   {"isPaused", data.isPaused},
        {"hasMore", data.hasMore},
    };
    setIfPresent(object, "recordingDuration", data.recordingDuration);
}

Json detailObject(const WebSessionData& session)
{
    Json object = session;
    for (const char* name : {"uploadAttempts", "lastError", "uploadProgress", "mindMapUrl"})
        object.erase(name);
    // `emplace` leaves a name that is already there alone, so only absent fields become null: a
    // session with a topic but no summary keeps the topic and gets a null summary.
    for (const char* name : {"serverId", "audioUrl", "summary", "keypoints", "topic"})
        object.emplace(name, nullptr);
    return object;
}

} // namespace norvi
