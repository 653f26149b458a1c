/*
 * Takes a recording from the recorder to the cloud and keeps the list of sessions that are still
 * on this machine. `startRecording` fills `m_currentSession`; `stopRecording` puts a copy at the
 * front of `m_recordingSessions`, saves it and starts the upload. First, repeated and resumed
 * uploads all run through `processAudioFile` and `uploadSession`, and the reply returns to
 * `finishUpload`. Success erases the session and its audio, failure keeps it for another attempt.
 * Steps pass ids rather than iterators, because the list may change while a request is under way.
 */
#include "long_recording/LongRecordingManager.h"

#include "audio/AudioRecorder.h"
#include "config/Settings.h"
#include "platform/Workspace.h"
#include "util/Files.h"
#include "util/Lifetime.h"
#include "util/Product.h"
#include "util/Text.h"

#include <QFile>

#include <algorithm>

namespace norvi {

namespace {

using Status = LongRecordingManager::Status;

constexpr auto kTick = 100ms;
constexpr qint64 kMostAutomaticAttempts = 3;
constexpr double kProgressOnceRead = 0.1;

// `uploading` is left out, so neither a retry nor a resume sends a session a second time while its
// request is running.
bool awaitsUpload(const LongRecordingSession& session)
{
    return session.status == Status::uploadFailed || session.status == Status::localSaved;
}

// The service takes null for an unknown application, while the workspace's default value has empty
// text.
std::optional<QString> unlessEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A file that cannot be removed is only logged; the session still leaves the list.
void removeUploadedAudio(const QString& path)
{
    if (QFile file(path); file.exists())
        printLongRecording(file.remove() ? "已删除本地音频文件: " + path
                                         : "删除音频文件失败: " + file.errorString());
}

void removeUnwantedAudio(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return printLongRecording("WARNING: 文件不存在: " + path);
    printLongRecording("文件存在，准备删除: " + path);
    printLongRecording(file.remove() ? "成功删除音频文件: " + path
                                     : "ERROR: 删除文件失败: " + file.errorString());
}

QString describeIds(const LongRecordingSessions& sessions)
{
    QStringList ids;
    for (const LongRecordingSession& session : sessions)
        ids << '"' + session.id + '"';
    return '[' + ids.join(", ") + ']';
}

} // namespace

LongRecordingManager::LongRecordingManager(AudioRecorder& recorder, LongAudioService& service,
                                           Workspace& workspace, const Settings& settings, Clock& clock)
    : m_recorder(recorder)
    , m_service(service)
    , m_workspace(workspace)
    , m_settings(settings)
    , m_clock(clock)
{
}

// Returns a copy, which stays valid when the list changes later.
std::optional<LongRecordingSession> LongRecordingManager::session(const QString& id) const
{
    const auto found = std::ranges::find(m_recordingSessions, id, &LongRecordingSession::id);
    return found == m_recordingSessions.end() ? std::nullopt : std::optional(*found);
}

void LongRecordingManager::startRecording()
{
    printLongRecording("开始长录制");
    // The session exists only here until the stop. It is not yet in the list or the history, so a
    // recording that never stops leaves no entry.
    LongRecordingSession& session = m_currentSession.emplace(makeNewSession(m_clock.dateTime()));
    startAudioRecorder(session);
    startDurationTimer();
    printLongRecording("长录制已开始，会话ID: " + session.id);
    emit isRecordingChanged();
}

void LongRecordingManager::stopRecording()
{
    // `isRecording` asks the timer, which is stopped below, so a second stop does nothing.
    if (!isRecording() || !m_currentSession)
        return;
    printLongRecording("停止长录制");
    m_recorder.stopRecording();
    // Ends the waveform signals to this object until the next start connects them again.
    m_recorder.disconnect(this);
    // Must come before `isRecordingChanged`, or its listeners would still see a running recording.
    m_durationTimer.stop();

    // The value of the last tick, not of this moment: with ticks on time, a stop after 3.27 s
    // stores about 3.2.
    m_currentSession->duration = m_recordingDuration;
    m_currentSession->status = Status::localSaved;
    // A copy, because the upload may overwrite or clear `m_currentSession` while its id and path
    // are still in use.
    const LongRecordingSession session = *m_currentSession;
    // Has to precede the upload, whose status changes find the session by id and do nothing when
    // it is not in the list. It also saves the recording as `localSaved` before anything is sent.
    insert(session);
    emit isRecordingChanged();
    emit processingStarted();
    processAudioFile(session.id, session.audioFilePath);
}

void LongRecordingManager::addUploadedSession(const LongRecordingSession& session)
{
    printLongRecording("添加上传的音频会话: " + session.id);
    insert(session);
}

void LongRecordingManager::deleteSession(const QString& id)
{
    printLongRecording("deleteSession 被调用, sessionId: " + id);
    printLongRecording(QString("当前会话数量: %1").arg(m_recordingSessions.size()));
    const auto session = find(id);
    if (session == m_recordingSessions.end()) {
        printLongRecording("ERROR: 未找到会话: " + id);
        printLongRecording("现有会话IDs: " + describeIds(m_recordingSessions));
        return;
    }
    printLongRecording(QString("找到会话, index: %1, 文件路径: ").arg(session - m_recordingSessions.begin())
                       + session->audioFilePath);
    // The path belongs to the session, so the file goes before the entry is erased. An upload
    // still running is not cancelled; its reply later finds no session and changes nothing.
    removeUnwantedAudio(session->audioFilePath);
    const QString farewell = "删除完成: " + id; // `id` may be the session's own
    m_recordingSessions.erase(session);
    printLongRecording(QString("从数组中移除后，剩余会话数量: %1").arg(m_recordingSessions.size()));
    saveRecordingHistory();
    printLongRecording(farewell);
}

void LongRecordingManager::startUpload(const QString& id)
{
    const std::optional<LongRecordingSession> found = session(id);
    if (!found)
        return printLongRecording("ERROR: 未找到会话: " + id);
    printLongRecording("开始上传会话: " + id);
    processAudioFile(found->id, found->audioFilePath);
}

void LongRecordingManager::retryUpload(const QString& id)
{
    const std::optional<LongRecordingSession> found = session(id);
    if (!found || !awaitsUpload(*found))
        return;
    printLongRecording("重试上传，会话ID: " + id);
    processAudioFile(found->id, found->audioFilePath);
}

void LongRecordingManager::resumePendingUploads()
{
    // Works on a copy, since each upload changes the list's entries and emits signals whose
    // listeners may change the list itself.
    LongRecordingSessions pending = m_recordingSessions;
    std::erase_if(pending, [](const LongRecordingSession& session) {
        // With 2 attempts a session is tried once more, with 3 it is left alone. Attempts made by
        // hand count too, but `startUpload` and `retryUpload` do not look at the number.
        return !awaitsUpload(session) || session.uploadAttempts >= kMostAutomaticAttempts;
    });
    printLongRecording(QString("发现 %1 个待上传的录音").arg(pending.size()));
    for (const LongRecordingSession& session : pending)
        processAudioFile(session.id, session.audioFilePath);
}

void LongRecordingManager::handleUploadResult(const QString& id, const QString& serverId, bool success)
{
    // Finds nothing when the session was deleted during the upload; the result is then dropped
    // without a signal.
    const auto session = find(id);
    if (session == m_recordingSessions.end())
        return;
    if (!success) {
        printLongRecording("上传失败，会话ID: " + id);
        return updateSessionStatus(id, Status::uploadFailed, "上传失败");
    }
    // Uses the session's path, so it has to run before the erase below.
    removeUploadedAudio(session->audioFilePath);
    printLongRecording("上传成功，已从本地移除会话: " + id + ", 服务器ID: " + serverId);
    // Clears the current session only if it is this one: a new recording may have begun during the
    // upload.
    if (m_currentSession && m_currentSession->id == id)
        m_currentSession.reset();
    m_recordingSessions.erase(session);
    saveRecordingHistory();
    emit longRecordingUploadSuccess(serverId);
}

void LongRecordingManager::startAudioRecorder(LongRecordingSession& session)
{
    // `Qt::UniqueConnection` keeps a repeated start from delivering every waveform twice.
    connect(&m_recorder, &AudioRecorder::audioSamplesReceived, this,
            &LongRecordingManager::audioSamplesReceived, Qt::UniqueConnection);
    // The recorder may fall back to a format with another extension. If it fails, the stop finds no file.
    if (m_recorder.startRecording(session.audioFilePath))
        session.audioFilePath = m_recorder.currentRecordingPath();
}

void LongRecordingManager::startDurationTimer()
{
    m_recordingDuration = 0;
    // Each tick measures from the captured start instead of adding 100 ms, so late or missed ticks
    // do not add up to an error.
    m_durationTimer.startRepeating(kTick, [this, start = m_clock.now()] {
        m_recordingDuration = std::chrono::duration<double>(m_clock.now() - start).count();
        emit recordingDurationChanged(m_recordingDuration);
    });
}

void LongRecordingManager::processAudioFile(const QString& id, const QString& path)
{
    // A missing file fails before the attempt is counted, so it does not use up one of the
    // automatic attempts.
    if (!QFile::exists(path)) {
        printLongRecording("ERROR: 音频文件不存在: " + path);
        return updateSessionStatus(id, Status::uploadFailed, "音频文件不存在");
    }
    updateSessionStatus(id, Status::uploading);
    printLongRecording("开始处理音频文件: " + path);
    uploadSession(id, path);
}

void LongRecordingManager::uploadSession(const QString& id, const QString& path)
{
    printLongRecording("开始上传并识别音频: " + path);
    // Counted before the file is read, so an unreadable file uses up an attempt as well.
    incrementUploadAttempts(id);
    const Result<QByteArray> audio = readFile(path);
    if (!audio) {
        printLongRecording("ERROR: 无法读取音频文件");
        return updateSessionStatus(id, Status::uploadFailed, "无法读取音频文件");
    }

    // The application in front when the upload starts. For a retried or resumed session it need
    // not be the one that was in front during the recording.
    const RunningApplication frontmost = m_workspace.frontmostApplication().value_or(RunningApplication());
    // The bar moves to 0.1 here and to 1 when the transfer ends; the service reports nothing
    // between.
    setUploadProgress(id, kProgressOnceRead);
    m_service.recognizeLongAudioFile(
        {.audioData = *audio,
         .fileType = "m4a", // whatever the file holds
         .qviceType = m_settings.get(kRecognitionType),
         .appID = unlessEmpty(frontmost.id),
         .appName = unlessEmpty(frontmost.name),
         .osType = kOsType},
        tiedTo(this, [this, id](double progress) { setUploadProgress(id, progress); }),
        tiedTo(this,
               [this, id](const Result<RecognizeLongAudioFileResponse>& reply) { finishUpload(id, reply); }));
}

void LongRecordingManager::finishUpload(const QString& id,
                                        const Result<RecognizeLongAudioFileResponse>& reply)
{
    if (!reply) {
        updateSessionStatus(id, Status::uploadFailed, reply.error().description);
        return printLongRecording("识别失败: " + reply.error().description);
    }
    // A reply without an id still counts as a success, and the audio is removed all the same.
    const QString serverId = reply->id.value_or("");
    handleUploadResult(id, serverId, true);
    printLongRecording("识别成功，服务器ID: " + serverId
                       + QString(", 文本长度: %1").arg(characterCount(reply->text.value_or(""))));
}

// Changes the list in memory and signals it, but does not save. The value reaches the history with
// the next change that does, and `m_currentSession` with the next change of status.
void LongRecordingManager::setUploadProgress(const QString& id, double progress)
{
    const auto session = find(id);
    if (session == m_recordingSessions.end())
        return;
    session->uploadProgress = progress;
    emit recordingSessionsChanged();
    emit longRecordingUploadProgress(id, progress);
}

void LongRecordingManager::updateSessionStatus(const QString& id, Status status,
                                               const std::optional<QString>& lastError)
{
    const auto session = find(id);
    if (session == m_recordingSessions.end())
        return;
    session->status = status;
    // Without a new error the old one stays, so a session that is uploading again still shows why
    // it failed before.
    if (lastError)
        session->lastError = lastError;
    // The current session is a separate copy of the list's entry and has to be brought into step
    // by hand.
    if (m_currentSession && m_currentSession->id == id)
        m_currentSession = *session;
    saveRecordingHistory();
    // Sent after the save, so listeners find the failed status already in the list and the
    // history.
    if (status == Status::uploadFailed)
        emit uploadFailed(id, lastError.value_or(""));
}

void LongRecordingManager::incrementUploadAttempts(const QString& id)
{
    if (const auto session = find(id); session != m_recordingSessions.end()) {
        ++session->uploadAttempts;
        saveRecordingHistory();
    }
}

// The iterator is good only until the next insert or erase, so it must not be kept across either.
LongRecordingSessions::iterator LongRecordingManager::find(const QString& id)
{
    return std::ranges::find(m_recordingSessions, id, &LongRecordingSession::id);
}

void LongRecordingManager::insert(const LongRecordingSession& session)
{
    // The front keeps the newest first. Inserting there shifts the rest and invalidates iterators
    // into the list.
    m_recordingSessions.insert(m_recordingSessions.begin(), session);
    saveRecordingHistory();
}

// Passes the whole list on for each change, then tells the listeners, who thus hear of it after
// the save.
void LongRecordingManager::saveRecordingHistory()
{
    m_history.saveRecordingHistory(m_recordingSessions);
    emit recordingSessionsChanged();
}

} // namespace norvi
