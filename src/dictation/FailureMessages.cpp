#include "dictation/FailureMessages.h"

#include "api/QASRService.h"
#include "asr/deepgram/DeepgramError.h"
#include "asr/tencent_realtime_v2/TencentRealtimeV2Error.h"
#include "util/UrlLoadingError.h"

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kGenericMessage = "Didn't catch that, please try again";
constexpr auto kRegionProblem = ": network proxy or region error 6001. Please check your proxy or VPN.";

bool hasCode(const Error& error, qint64 code)
{
    return error.code == code || error.apiErrorCode == code;
}

bool mentionsAny(const Error& error, const QStringList& words)
{
    return std::ranges::any_of(
        words, [&](const QString& word) { return error.description.contains(word, Qt::CaseInsensitive); });
}

bool isMissingNetwork(const Error& error)
{
    using enum UrlLoadingCode;
    return std::ranges::any_of(std::array{notConnectedToInternet, networkConnectionLost, cannotConnectToHost,
                                          cannotFindHost, timedOut},
                               [&](UrlLoadingCode code) { return error.is(kUrlLoadingErrorDomain, code); });
}

bool isRegionProblem(const Error& error)
{
    return hasCode(error, 6001) || mentionsAny(error, {"6001", "跨境流量"});
}

bool needsSignIn(const Error& error)
{
    return (error.domain == kQASRServiceErrorDomain && (hasCode(error, 401) || hasCode(error, 403)))
           || mentionsAny(error, {"授权失败", "unauthorized", "forbidden", "token", "登录"});
}

} // namespace

QString realtimeFailureMessage(const Error& error, const QString& prefix)
{
    if (error.domain == DeepgramError::kDomain)
        return error.description;
    if (error.domain == TencentRealtimeV2Error::kDomain)
        return TencentRealtimeV2Error::userFacingMessage(error);
    if (isMissingNetwork(error))
        return "语音网络连接失败，请检查网络或代理/VPN设置";
    if (isRegionProblem(error))
        return prefix + kRegionProblem;
    if (mentionsAny(error, {"http://", "https://"}))
        return prefix + ": network or server error";

    const QString description = error.description.trimmed();
    return description.isEmpty() ? prefix : prefix + ": " + description;
}

QString recognitionFailureMessage(const Error& error)
{
    if (hasCode(error, 4004) || mentionsAny(error, {"4004"}))
        return QString(kRecognitionFailedPrefix) + ": ASR 4004, QFLLT";
    if (isRegionProblem(error))
        return QString(kRecognitionFailedPrefix) + kRegionProblem;
    return needsSignIn(error) ? "Please sign in before using voice recognition" : kGenericMessage;
}

QString recordingFailureMessage(std::optional<AudioRecorder::RecordingFailureReason> reason)
{
    using enum AudioRecorder::RecordingFailureReason;
    switch (reason.value_or(generic)) {
    case voiceTooSmall: return "Volume was too low, please speak closer to the mic";
    case speechTooShort: return kTooShortMessage;
    case microphoneUnavailable: return "Microphone unavailable, please check your settings";
    case generic: break;
    }
    return kGenericMessage;
}

} // namespace norvi
