#pragma once

#include "util/Json.h"

#include <QDateTime>

namespace norvi {

/// One audio file on this machine, and the state of its upload.
struct LongRecordingSession {
    enum class RecordingStatus {
        recording,
        localSaved,
        uploading,
        uploaded,
        uploadFailed,
        processing,
        completed,
        failed,
    };

    QString id;
    QDateTime timestamp;
    QString audioFilePath;
    QString recognizedText;
    /// In seconds.
    double duration = 0;
    RecordingStatus status = RecordingStatus::recording;
    std::optional<QString> serverId;
    qint64 uploadAttempts = 0;
    std::optional<QString> lastError;
    qint64 wordsCount = 0;
    /// From 0 to 1.
    std::optional<double> uploadProgress;

    bool operator==(const LongRecordingSession&) const = default;
};

using LongRecordingSessions = std::vector<LongRecordingSession>;

/// A session that is about to be recorded into the recordings folder.
LongRecordingSession makeNewSession(const QDateTime& now);

/// Whole minutes, padded to `minuteDigits`, and seconds: "62:05". What is no length of time gives zero.
QString minutesAndSeconds(double seconds, int minuteDigits);

void from_json(const Json& object, LongRecordingSession& session);
void to_json(Json& object, const LongRecordingSession& session);

} // namespace norvi
