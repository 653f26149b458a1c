/*
 * Creates recording sessions and converts them to and from their stored JSON. `to_json` and
 * `from_json` must stay mirror images: status by name, time as seconds since 2001, and null fields
 * left out. A required field that cannot be read, an unknown status or a date out of range rejects
 * the session.
 */
#include "long_recording/LongRecordingSession.h"

#include "util/FileUtils.h"
#include "util/Uuid.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace norvi {

namespace {

using Status = LongRecordingSession::RecordingStatus;

/// In the order of the enumeration.
constexpr std::array kStatusNames{"recording",     "local_saved", "uploading", "uploaded",
                                  "upload_failed", "processing",  "completed", "failed"};

// Stored times count from here: 1.5 seconds becomes 978307201500 ms since 1970.
constexpr qint64 kStoredEpochMs = 978'307'200'000; // 2001-01-01 00:00 UTC
constexpr double kMostSeconds = 1e12;

// The position in the table is the value of the enumeration, so a status added to one needs its
// name at the same place in the other. A failed search ends at the size of the array, which is no
// status.
Status statusNamed(const QString& name)
{
    const auto index = std::ranges::find(kStatusNames, name) - kStatusNames.begin();
    if (index == std::ssize(kStatusNames))
        throw JsonShapeError("unknown status");
    return Status(index);
}

QDateTime storedDate(double seconds)
{
    // At the limit the product below is 1e15 ms, which fits a `qint64`; far larger values would
    // overflow it.
    if (std::abs(seconds) > kMostSeconds)
        throw JsonShapeError("expected a date in range");
    return QDateTime::fromMSecsSinceEpoch(kStoredEpochMs + std::llround(seconds * 1000));
}

} // namespace

LongRecordingSession makeNewSession(const QDateTime& now)
{
    // Seconds since 1970 with as many decimals as needed: 1700000000250 ms gives "1700000000.25".
    // Two sessions made in the same millisecond would share a path.
    const QString name =
        QString::number(double(now.toMSecsSinceEpoch()) / 1000, 'f', QLocale::FloatingPointShortest);
    return {.id = newUuidText(),
            .timestamp = now,
            .audioFilePath = FileUtils::recordingsDirectory() + '/' + name + ".m4a"};
}

QString minutesAndSeconds(double seconds, int minuteDigits)
{
    // Negative, NaN and huge values show as zero, since converting them could overflow. Fractions
    // are cut off: 125.9 with two digits gives "02:05", and 3725 gives "62:05", as there are no
    // hours.
    const qint64 whole = seconds > 0 && seconds < kMostSeconds ? qint64(seconds) : 0;
    return QString::asprintf("%0*lld:%02lld", minuteDigits, whole / 60, whole % 60);
}

void from_json(const Json& object, LongRecordingSession& session)
{
    session = {
        .id = requiredField<QString>(object, "id"),
        .timestamp = storedDate(requiredField<double>(object, "timestamp")),
        .audioFilePath = requiredField<QString>(object, "audioFilePath"),
        .recognizedText = requiredField<QString>(object, "recognizedText"),
        .duration = requiredField<double>(object, "duration"),
        .status = statusNamed(requiredField<QString>(object, "status")),
        .serverId = optionalField<QString>(object, "serverId"),
        .uploadAttempts = requiredField<qint64>(object, "uploadAttempts"),
        .lastError = optionalField<QString>(object, "lastError"),
        .wordsCount = requiredField<qint64>(object, "wordsCount"),
        .uploadProgress = optionalField<double>(object, "uploadProgress"),
    };
}

void to_json(Json& object, const LongRecordingSession& session)
{
    object = {
        {"id", session.id},
        {"timestamp", double(session.timestamp.toMSecsSinceEpoch() - kStoredEpochMs) / 1000},
        {"audioFilePath", session.audioFilePath},
        {"recognizedText", session.recognizedText},
        {"duration", session.duration},
        {"status", kStatusNames.at(size_t(session.status))},
        {"uploadAttempts", session.uploadAttempts},
        {"wordsCount", session.wordsCount},
    };
    // Kept out of the list above so that a null field leaves no key, which `optionalField` reads
    // back as null.
    setIfPresent(object, "serverId", session.serverId);
    setIfPresent(object, "lastError", session.lastError);
    setIfPresent(object, "uploadProgress", session.uploadProgress);
}

} // namespace norvi
