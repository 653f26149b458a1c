#pragma once

#include "audio/AudioRecorder.h"
#include "util/Error.h"

/// What a toast says when a dictation comes to nothing. No text is empty.
namespace norvi {

inline constexpr auto kSignedOutMessage = "你还没登录，先登录再试试";
inline constexpr auto kKeyringLockedMessage = "钥匙环已锁定，解锁后再试试";
inline constexpr auto kKeyringUnreachableMessage = "无法访问钥匙环，稍后再试试";
inline constexpr auto kEmptyResultMessage = "这次没听清，我们再来一次";
inline constexpr auto kTooShortMessage = "Speech was too short, please try saying more";

inline constexpr auto kRecognitionFailedPrefix = "Recognition failed";
inline constexpr auto kLaunchFailedPrefix = "Launch failed";

/// For a streaming session. A description that holds a link is never shown.
QString realtimeFailureMessage(const Error& error, const QString& prefix);
/// For the recognition of a file.
QString recognitionFailureMessage(const Error& error);
QString recordingFailureMessage(std::optional<AudioRecorder::RecordingFailureReason> reason);

} // namespace norvi
