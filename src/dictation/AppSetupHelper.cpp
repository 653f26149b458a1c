/*
 * Takes speech from a hotkey press or a timed recording to delivered text, or to an instruction
 * for the assistant. A live press creates m_session, the release stops or cancels it, and its
 * signals end in handleFinalText or handleSessionFailure. A timed dictation goes through
 * m_fileRecognition instead, and both kinds of dictation meet in deliverFinalText. Whether
 * something is in progress is read from m_session, the file recognition and the assistant's mode,
 * so each way out has to clear what it started. A new recognition first cancels the one under way.
 */
#include "dictation/AppSetupHelper.h"

#include "account/UserManager.h"
#include "analytics/AnalyticsService.h"
#include "asr/FeatureFlags.h"
#include "dictation/FailureMessages.h"
#include "util/FileUtils.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr auto kRecordingLimit = 180s;
constexpr auto kShortestPress = 150ms;
constexpr auto kEmptyResultType = "empty_result";

void armRecordingLimit(Timer& timer, std::chrono::seconds limit, std::function<void()> stop)
{
    Logger::info(QString("设置录音超时时间: %1秒").arg(limit.count()));
    // The limit and the stop action are captured by value because the callback runs long after
    // this function has returned.
    timer.start(limit, [limit, stop = std::move(stop)] {
        Logger::info(QString("录音达到最大时长限制(%1秒)，自动停止录音").arg(limit.count()));
        stop();
    });
}

/// Also logs its verdict.
bool isAccidentalTouch(Duration held, const StreamingSession* session)
{
    // The session may already be gone, for instance after the microphone failed. It then counts as
    // no audio, and the length of the press alone decides.
    const qint64 chunks = session ? session->recognizer().totalChunksPushed() : 0;
    const double audioSeconds = session ? session->recognizer().pushedAudioDuration().count() : 0;
    // Both signs are needed. A press of 120 ms with one chunk is accidental; 120 ms with three
    // chunks is not, nor is exactly 150 ms with none.
    const bool isAccidental = held < kShortestPress && chunks <= 1;

    const QString verdict =
        isAccidental
            ? "误触判定触发：按键时长仅 %1s, 录音切片数 %2 (%3s)，判定为用户手指轻碰误触，取消识别并静默收起"
            : "松手有效数据：按键时长 %1s, 录音切片数 %2 (%3s)，进入停止录音并等待接口返回流程";
    Logger::info("[Realtime-Hotkey] "
                 + verdict.arg(std::chrono::duration<double>(held).count(), 0, 'f', isAccidental ? 3 : 2)
                       .arg(chunks)
                       .arg(audioSeconds, 0, 'f', 2));
    return isAccidental;
}

QString realtimeProviderName(const Settings& settings)
{
    // Any provider other than the domestic one is reported as deepgram.
    const bool isDomestic = resolveRealtimeProvider(settings).provider == FeatureFlags::ASRProvider::domestic;
    return isDomestic ? "tencent" : "deepgram";
}

void logAssistantEdge(const QString& edge, const QString& timestamp)
{
    const QString event = "Assistant Mode Pressed " + edge + " at " + timestamp;
    Logger::print("[DEBUG-HOTKEY] ========== " + event + " ==========");
    Logger::info("[Hotkey] " + event);
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// Those passed on to others, such as m_settings, m_clock, m_feedback and m_report, must therefore
// be declared before the parts that receive them, and m_automaticEnter and m_usage before
// m_delivery.
AppSetupHelper::AppSetupHelper(const Dependencies& with)
    : m_clock(with.clock)
    , m_settings(with.settings)
    , m_workspace(with.workspace)
    , m_userManager(with.userManager)
    , m_vocabulary(with.vocabulary)
    , m_makeRecognizer(with.makeRecognizer)
    , m_feedback(m_settings, with.audioPlayer)
    , m_report(with.analytics, m_clock)
    , m_postProcessor(m_settings, with.rewriteService, with.translationService)
    , m_automaticEnter(m_settings, with.permissions, with.keys, m_workspace, m_clock)
    , m_usage(with.qasrService, with.authService, with.userManager, with.achievements, m_feedback, m_clock)
    , m_delivery(with.textInput, m_automaticEnter, m_usage)
    , m_assistant(with.textInput, with.assistantService, m_settings, m_workspace, m_feedback)
    , m_speechRecorder(with.recorder, with.audioInputs, m_feedback)
    , m_fileRecognition(with.localAsr, with.qasrService, m_vocabulary, m_settings, m_workspace, m_report,
                        m_feedback, m_clock)
{
    // Connected once, for this object's lifetime. A live session is new for each press and so is
    // connected in startRealtimeRecognition.
    connect(&m_fileRecognition, &FileRecognition::recognized, this,
            &AppSetupHelper::handleSuccessfulRecognition);
}

void AppSetupHelper::onGeneralHotkeyDown(const QString& hotkeyName)
{
    Logger::print("🔽 [KeyDown] ========== 按键按下 at " + timestamp() + " ==========");
    Logger::print("🔽 [KeyDown] 热键类型: " + hotkeyName);
    handleGeneralModeKeyPress();
}

void AppSetupHelper::onGeneralHotkeyUp(const QString& hotkeyName)
{
    Logger::print("🔼 [KeyUp] ========== 按键松开 at " + timestamp() + " ==========");
    Logger::print("🔼 [KeyUp] 热键类型: " + hotkeyName);
    handleGeneralModeKeyUp();
}

void AppSetupHelper::onGeneralHotkeyInterrupted()
{
    // Both hotkeys share one session, so an interruption counts only if the mode in progress
    // belongs to the interrupted hotkey.
    if (!m_assistant.isAssistantMode())
        cancelKeyboardShortcut();
}

void AppSetupHelper::onAssistantHotkeyDown()
{
    logAssistantEdge("DOWN", timestamp());
    handleAssistantModeKeyPress();
}

void AppSetupHelper::onAssistantHotkeyUp()
{
    logAssistantEdge("UP", timestamp());
    handleAssistantModeKeyUp();
}

void AppSetupHelper::onAssistantHotkeyInterrupted()
{
    if (m_assistant.isAssistantMode())
        cancelKeyboardShortcut();
}

void AppSetupHelper::recordAndRecognize(std::chrono::seconds length)
{
    // Fails when a recording is already running or cannot start; arming the timer then would put a
    // limit on the wrong recording or on none.
    if (!startFileRecording())
        return;
    armRecordingLimit(m_fileRecordingTimer, length, [this] {
        if (const std::optional<QString> path = m_speechRecorder.stop())
            m_fileRecognition.processRecordingAndRecognize(path);
        else
            Logger::warning("录音超时停止，但录音失败");
    });
}

void AppSetupHelper::recordAssistantInstruction(std::chrono::seconds length)
{
    if (!startFileRecording())
        return;
    // Has to follow startFileRecording, which cancels any earlier recognition and with it the
    // assistant mode. In the other order the mode just begun would be cleaned up again.
    m_assistant.begin();
    armRecordingLimit(m_fileRecordingTimer, length, [this] { handleTraditionalAssistantMode(); });
}

void AppSetupHelper::processRecordingAndRecognize()
{
    cancelCurrentRecognition();
    m_fileRecognition.processRecordingAndRecognize(FileUtils::getLatestAudioFile());
}

void AppSetupHelper::cancelCurrentRecognition()
{
    // With nothing in progress this returns without a signal, so callers may cancel without
    // checking first.
    if (!isRecognizing())
        return;
    // The wording is settled now because endSession clears m_session before the last log line.
    const QString task = m_session ? "实时识别任务" : "识别任务";
    Logger::info(m_session ? "正在中断实时识别任务" : "正在中断当前识别任务");
    m_report.abandon();
    m_fileRecognition.cancel();
    endSession();
    m_assistant.cleanupAssistantMode();
    emit m_feedback.recognizingFinished();
    Logger::info(task + "已中断，窗口状态已重置");
}

bool AppSetupHelper::isRecognizing() const
{
    // Assistant mode counts by itself, because handleFinalText ends the session before it hands
    // the text to the assistant.
    return m_session || m_fileRecognition.isCurrentlyRecognizing() || m_assistant.isAssistantMode();
}

QString AppSetupHelper::timestamp() const
{
    return m_clock.dateTime().toString(Qt::ISODateWithMs);
}

void AppSetupHelper::showSignedOut()
{
    // A token that is not locked means the user is really signed out. A locked one may still be
    // there, so it is read again and the message speaks of the keyring instead.
    if (!m_userManager.isTokenLocked())
        return m_feedback.showToast(kSignedOutMessage);
    // Taken before the token is read again, so that the log and the toast describe the same state.
    const bool isUnreachable = m_userManager.isTokenUnreachable();
    Logger::info(isUnreachable ? "登录信息所在的钥匙环无法访问，再次读取"
                               : "登录信息在已锁定的钥匙环中，再次读取");
    m_userManager.readLockedToken();
    m_feedback.showToast(isUnreachable ? kKeyringUnreachableMessage : kKeyringLockedMessage);
}

void AppSetupHelper::handleGeneralModeKeyPress()
{
    // Taken before any other work, so the length of the press is not shortened by the time spent
    // cancelling an earlier task.
    const Instant now = m_clock.now();
    Logger::info("[GeneralMode] ========== 一般模式：处理按键 at " + timestamp());
    if (!m_userManager.isLoggedIn()) {
        Logger::info("用户未登录，显示提示Toast");
        return showSignedOut();
    }
    // The cooldown begins at a release, of the assistant hotkey too, and absorbs a press that
    // follows too closely.
    if (now < m_realtimeHotkeyCooldownUntil)
        return Logger::info("[Realtime-Hotkey] 当前处于 cooldown，忽略本次按下");
    // Has to come before the cancellation below, or a repeated key-down would throw away the
    // dictation being spoken.
    if (m_isRealtimeHotkeyPressed)
        return Logger::info("[Realtime-Hotkey] 检测到重复按下，忽略本次请求");

    // The earlier session outlives its release while it waits for the final text. A new press
    // gives that text up.
    if (isRecognizing()) {
        Logger::info("检测到正在进行的识别任务，立即中断");
        cancelCurrentRecognition();
    }
    emit m_feedback.stateLogRequested();
    Logger::info("当前识别模式: realtime");
    startRealtimeRecognition(now, Purpose::dictation);
    // Armed even if the start has just failed; with no session, stopRealtimeRecognition does
    // nothing but log.
    armRecordingLimit(m_recordingTimer, kRecordingLimit, [this] {
        Logger::info("实时识别超时，自动停止");
        stopRealtimeRecognition();
    });
}

void AppSetupHelper::handleGeneralModeKeyUp()
{
    Logger::info("一般模式：处理按键释放");
    // The release takes over from here, so the limit must not stop the recognition a second time.
    m_recordingTimer.stop();
    handleRealtimeRecognitionKeyRelease();
    emit m_feedback.bringToFrontRequested();
}

void AppSetupHelper::handleAssistantModeKeyPress()
{
    const Instant now = m_clock.now();
    Logger::info("[AssistantMode] ========== 热键按下 at " + timestamp() + " ==========");
    if (!m_userManager.isLoggedIn()) {
        Logger::info("[AssistantMode] 用户未登录");
        return showSignedOut();
    }
    if (isRecognizing()) {
        Logger::info("[AssistantMode] 检测到正在进行的识别任务，立即中断");
        cancelCurrentRecognition();
    }
    Logger::info("[AssistantMode] 当前识别模式: realtime");
    Logger::info("[AssistantMode] >> 即将调用 startRealtimeRecognition()");
    startRealtimeRecognition(now, Purpose::assistant);
    Logger::info("[AssistantMode] << startRealtimeRecognition() 调用完成");
}

void AppSetupHelper::handleAssistantModeKeyUp()
{
    Logger::info("[AssistantMode] 热键释放");
    // The mode may have ended while the key was held, for instance through a failed session. The
    // release then has nothing to stop and starts no cooldown.
    if (m_assistant.isAssistantMode())
        handleRealtimeRecognitionKeyRelease();
    else
        Logger::info("[AssistantMode] 非 AI 助手模式，忽略");
}

void AppSetupHelper::handleRealtimeRecognitionKeyRelease()
{
    const Instant now = m_clock.now();
    m_isRealtimeHotkeyPressed = false;
    m_realtimeHotkeyCooldownUntil = now + kCooldown;

    // Emptied as it is read, so one press is judged once. A release with no start time goes to
    // stopRealtimeRecognition, which only logs if the session is gone.
    const std::optional<Instant> pressedAt = std::exchange(m_recordingStartTime, std::nullopt);
    if (pressedAt && isAccidentalTouch(now - *pressedAt, m_session.get()))
        cancelRealtimeRecognition();
    else
        stopRealtimeRecognition();
}

/// The hotkeys are modifiers, and so also the start of other programs' shortcuts. Once words have been
/// recognised, the other key is the slip.
void AppSetupHelper::cancelKeyboardShortcut()
{
    // While the pressed flag is set m_session is not null: the flag is raised after the session is
    // created, and endSession lowers it before the session is destroyed.
    if (!m_isRealtimeHotkeyPressed || m_session->hasRecognizedText())
        return;
    Logger::info("[Realtime-Hotkey] 按住期间有其他按键，判定为快捷键，取消识别并静默收起");
    // The key is still down. Without this its later release could be judged an accidental touch
    // and cancel a second time.
    m_recordingStartTime.reset();
    cancelRealtimeRecognition();
}

void AppSetupHelper::startRealtimeRecognition(Instant startedAt, Purpose purpose)
{
    Logger::info("[Realtime-Diag] ========== startRealtimeRecognition() 开始执行 ==========");
    m_session = std::make_unique<StreamingSession>(m_makeRecognizer, m_vocabulary, m_workspace, m_feedback);
    m_isRealtimeHotkeyPressed = true;
    m_recordingStartTime = startedAt;
    m_report.begin("realtime", realtimeProviderName(m_settings), startedAt);
    // The signals are connected before start, so that a failure reported during the start is not
    // missed.
    connect(m_session.get(), &StreamingSession::recognized, this, &AppSetupHelper::handleFinalText);
    connect(m_session.get(), &StreamingSession::failed, this,
            [this](const Error& error, const QString& settledText) {
                handleSessionFailure(error, "", kRecognitionFailedPrefix, settledText);
            });
    // The prefix tells the stages apart in analytics: "network_" for a failed connection, "mic_"
    // for a microphone that did not start, none for a failure during recognition.
    connect(m_session.get(), &StreamingSession::connectionFailed, this,
            [this](const Error& error) { handleSessionFailure(error, "network_", kLaunchFailedPrefix); });

    // The microphone first: the user is already speaking.
    const Result<> capturing = m_session->start();
    if (purpose == Purpose::assistant) {
        m_assistant.begin();
        emit m_feedback.recordingStarted();
    }
    emit m_feedback.liveRecordingStarted();
    emit m_feedback.liveTextChanged({});
    m_feedback.playSound();
    // Dealt with last because handleSessionFailure ends the assistant mode and emits
    // recognizingFinished. Coming earlier, it would be undone by the begin and the start signals
    // above.
    if (!capturing)
        handleSessionFailure(capturing.error(), "mic_", kRecognitionFailedPrefix);
}

void AppSetupHelper::stopRealtimeRecognition()
{
    Logger::info("[Realtime-Diag] ========== stopRealtimeRecognition() 执行 ==========");
    if (!m_session)
        return Logger::info("[Realtime-Diag] isRealtimeRecognizing 为 false，跳过 stop");
    // The session is kept after this, since its final text is still to come; handleFinalText or
    // handleSessionFailure ends it.
    m_session->stop();
    m_delivery.expectText();
    emit m_feedback.captureStopped();
}

void AppSetupHelper::cancelRealtimeRecognition()
{
    Logger::info(
        "[Realtime-Diag] ========== cancelRealtimeRecognition() 执行（短按误触或强制取消） ==========");
    // The attempt is dropped from the report, not counted as a failure, and the user sees no
    // message.
    m_report.abandon();
    endSession();
    m_assistant.cleanupAssistantMode();
    emit m_feedback.cancelled();
}

void AppSetupHelper::endSession()
{
    // Lowered before the session goes, because cancelKeyboardShortcut uses m_session whenever this
    // flag is set.
    m_isRealtimeHotkeyPressed = false;
    m_session.reset();
}

void AppSetupHelper::handleFinalText(const QString& text)
{
    // Ended first, so that isRecognizing no longer counts this session when deliverFinalText asks
    // whether a newer one has begun.
    endSession();
    if (!text.isEmpty())
        emit m_feedback.liveTextChanged(text);
    if (!m_assistant.isAssistantMode()) {
        return handleSuccessfulRecognition({.text = text, .over_over = false},
                                           ApplicationLabel::ofFrontmost(m_workspace));
    }

    // An empty result is passed on as well; the report below is what tells it from a success.
    m_assistant.handleAssistantModeResult(text);
    if (text.isEmpty())
        m_report.sendFailure(kEmptyResultType);
    else
        m_report.sendSuccess(true);
}

void AppSetupHelper::handleSessionFailure(const Error& error, const QString& errorTypePrefix,
                                          const QString& messagePrefix, const QString& settledText)
{
    endSession();
    // Reported as a failure even if settled text is delivered below. That path bypasses
    // handleSuccessfulRecognition, so the same attempt is not also counted as a success.
    m_report.sendFailure(errorTypePrefix + AnalyticsService::errorType(error));
    const QString message = realtimeFailureMessage(error, messagePrefix);
    // An instruction cut short is not one to carry out.
    if (settledText.isEmpty() || m_assistant.isAssistantMode()) {
        m_assistant.cleanupAssistantMode();
        emit m_feedback.recognizingFinished();
        return m_feedback.showToast(message);
    }

    Logger::info("连接中断，输入服务已确定的文字: " + settledText);
    emit m_feedback.liveTextChanged(settledText);
    const RecognizeAudioFileResponse response{.text = settledText, .over_over = false};
    // The words settled before the break are processed and delivered like any dictation, and the
    // failure message is shown after the delivery. The callbacks hold copies, since the arguments
    // of this call may be gone by then.
    m_postProcessor.run(settledText, ApplicationLabel::ofFrontmost(m_workspace),
                        [this, response, message](const QString& text) {
                            deliverFinalText(text, response, [this, message] {
                                if (!isRecognizing()) // the overlay shows a newer dictation by now
                                    m_feedback.showToast(message);
                            });
                        });
}

bool AppSetupHelper::startFileRecording()
{
    // Checked before anything is cancelled, so a repeated request leaves the running recording and
    // its state alone.
    if (m_speechRecorder.isRecording()) {
        Logger::warning("[GeneralMode] 检测到重复按下，当前传统录音仍在进行中，已忽略本次 key press");
        return false;
    }
    cancelCurrentRecognition();
    return m_speechRecorder.start();
}

void AppSetupHelper::handleTraditionalAssistantMode()
{
    Logger::info("[AssistantMode] 使用传统识别模式");
    if (const std::optional<QString> path = m_speechRecorder.stop())
        return m_assistant.processRecording(*path);
    Logger::warning("[AssistantMode] 录音失败，文件过小或无音频数据");
    // The mode was begun when the recording started, so without a usable recording it has to be
    // ended here.
    m_assistant.cleanupAssistantMode();
}

void AppSetupHelper::handleSuccessfulRecognition(const RecognizeAudioFileResponse& response,
                                                 const ApplicationLabel& application)
{
    // A response without text is treated like one whose text is empty.
    const QString recognized = response.text.value_or(QString());
    if (recognized.isEmpty()) {
        m_report.sendFailure(kEmptyResultType);
        emit m_feedback.recognizingFinished();
        m_feedback.showToast(kEmptyResultMessage);
        return Logger::warning("识别文本为空");
    }
    Logger::info("识别成功，原始文本: " + recognized);
    m_postProcessor.run(recognized, application,
                        [this, response](const QString& text) { deliverFinalText(text, response); });
    // Success here means that speech was recognised; it does not depend on how the processing or
    // the delivery turns out.
    m_report.sendSuccess(false);
}

void AppSetupHelper::deliverFinalText(const QString& text, const RecognizeAudioFileResponse& response,
                                      std::function<void()> afterwards)
{
    // The text is delivered even if a newer dictation has begun meanwhile. Only the signals below
    // are held back then, as recognizingFinished would end the display of the newer one.
    m_delivery.performTextInput(text, response, std::move(afterwards));
    if (isRecognizing())
        return; // the overlay shows a newer dictation by now
    if (!text.isEmpty())
        emit m_feedback.liveTextChanged(text);
    emit m_feedback.recognizingFinished();
}

} // namespace norvi
