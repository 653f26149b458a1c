#pragma once

#include "long_recording/LongAudioRecords.h"
#include "long_recording/LongRecordingSession.h"

namespace norvi {

/// A recording as the pages show it, whether it is on this machine or on the server.
struct WebSessionData {
    QString id;
    QString timestamp;
    QString duration;
    QString recognizedText;
    QString status;
    QString statusColor;
    qint64 wordCount = 0;
    bool isLocal = false;
    std::optional<QString> serverId;
    std::optional<qint64> uploadAttempts;
    std::optional<QString> lastError;
    /// In whole percent.
    std::optional<int> uploadProgress;
    std::optional<QString> audioUrl;
    std::optional<QString> summary;
    std::optional<QStringList> keypoints;
    std::optional<QString> topic;
    std::optional<QString> mindMapUrl;
};

struct PendingQueue {
    std::vector<WebSessionData> failed;
    std::vector<WebSessionData> uploading;
    std::vector<WebSessionData> pending;
    /// Also counts the sessions that are in none of the three.
    qint64 totalCount = 0;

    bool hasIssues() const { return !failed.empty(); }
};

/// The whole list page.
struct WebHistoryData {
    PendingQueue pendingQueue;
    std::vector<WebSessionData> completedSessions;
    bool isRecording = false;
    std::optional<QString> recordingDuration;
    bool isPaused = false;
    bool hasMore = false;
};

WebSessionData convertLocalSession(const LongRecordingSession& session);
WebSessionData convertServerItem(const LongAudioItem& item);
WebSessionData convertServerDetail(const LongAudioDetail& detail, bool refreshed);
PendingQueue makePendingQueue(LongRecordingSessions sessions);
void sortSessionsNewestFirst(LongRecordingSessions& sessions);

/// In Chinese, and in the local time zone.
QString formatDate(const QDateTime& instant);
/// A text in no known form stays as it is.
QString formatServerDate(const QString& text);
QString formatDuration(double seconds);

/// In seconds; zero for a file that is not audio.
double getAudioDuration(const QString& path);

void to_json(Json& object, const WebSessionData& session);
void to_json(Json& object, const PendingQueue& queue);
void to_json(Json& object, const WebHistoryData& data);
/// The detail page's form: nothing of the upload, and null for what is absent.
Json detailObject(const WebSessionData& session);

} // namespace norvi
