/*
 * Loads the stored sessions, brings their audio into the recordings folder, and returns those that
 * still have something to upload. Loading runs in a fixed order: parse, decode entry by entry,
 * migrate paths, filter, and only then perhaps save. Migration comes before the filter because the
 * filter drops sessions whose audio path leads nowhere. Errors end here as printed lines, so a
 * caller sees a shorter or empty list instead of a failure.
 */
#include "long_recording/RecordingHistoryFile.h"

#include "util/FileUtils.h"
#include "util/Files.h"
#include "util/Logger.h"

#include <QFile>
#include <QFileInfo>

namespace norvi {

namespace {

using Status = LongRecordingSession::RecordingStatus;

/// Whether the path changed.
bool migrateAudioFile(QString& path)
{
    // A path through this folder counts as migrated, whether or not the file is still there.
    if (path.contains("/long_audio/"))
        return false;
    const QString name = QFileInfo(path).fileName();
    const QString target = FileUtils::recordingsDirectory() + '/' + name;
    // The old place is tried first. If only the target exists, the path alone is corrected; if
    // neither does, the path stays as it was.
    if (QFileInfo(path).isFile()) {
        if (QFile file(path); !file.rename(target)) {
            printLongRecording("迁移文件失败: " + file.errorString());
            return false;
        }
        printLongRecording("迁移音频文件: " + name + " -> long_audio/");
    } else if (QFileInfo(target).isFile()) { // an earlier run moved it, and saved nothing afterwards
        printLongRecording("更新音频文件路径: " + name + " -> long_audio/");
    } else {
        return false;
    }
    path = target;
    return true;
}

void migrateAudioFiles(LongRecordingSessions& sessions)
{
    bool hasChanged = false;
    // The compound assignment does not short-circuit, so later sessions are still migrated after
    // the first change.
    for (LongRecordingSession& session : sessions)
        hasChanged |= migrateAudioFile(session.audioFilePath);
    if (hasChanged)
        printLongRecording("音频文件迁移完成");
}

/// A session that cannot be read costs only itself. None is read from a file that is not a list.
Result<LongRecordingSessions> readSessions(const Json& stored, size_t& refused)
{
    // Decoding the whole as a list hands the caller the decoder's own error.
    if (!stored.is_array())
        return decodeJson<LongRecordingSessions>(stored);
    LongRecordingSessions sessions;
    for (const Json& entry : stored) {
        if (Result<LongRecordingSession> session = decodeJson<LongRecordingSession>(entry)) {
            sessions.push_back(std::move(*session));
        } else {
            printLongRecording("ERROR: 跳过无法读取的录制记录: " + session.error().description);
            ++refused;
        }
    }
    return sessions;
}

// Works on copies, so the caller can still compare the sizes of both lists. Sessions without audio
// go first, whatever their status; uploaded ones then lose their file as well.
LongRecordingSessions keepUnfinished(const LongRecordingSessions& sessions)
{
    LongRecordingSessions kept;
    for (LongRecordingSession session : sessions) {
        if (!QFile::exists(session.audioFilePath))
            continue;
        if (session.status == Status::uploaded) {
            QFile::remove(session.audioFilePath);
            printLongRecording("清理已上传的旧音频文件: " + session.audioFilePath);
            continue;
        }
        // No upload survives a restart, so this one goes back to waiting and its old progress is
        // dropped.
        if (session.status == Status::uploading) {
            session.status = Status::localSaved;
            session.uploadProgress.reset();
        }
        kept.push_back(std::move(session));
    }
    return kept;
}

} // namespace

QString RecordingHistoryFile::defaultPath()
{
    return documentsDirectory() + "/lumora_long_recordings.json";
}

LongRecordingSessions RecordingHistoryFile::loadRecordingHistory()
{
    if (!QFile::exists(m_file.path())) {
        printLongRecording("录制历史文件不存在，初始化为空列表");
        return {};
    }
    size_t refused = 0;
    auto stored = readFile(m_file.path()).and_then(parseJson).and_then([&](const Json& content) {
        return readSessions(content, refused);
    });
    if (!stored) {
        printLongRecording("ERROR: 加载录制历史失败: " + stored.error().description);
        m_file.markDamaged();
        return {};
    }
    if (refused > 0)
        m_file.markDamaged(); // keeps what could not be read; the others are saved anew below

    migrateAudioFiles(*stored);
    LongRecordingSessions kept = keepUnfinished(*stored);
    printLongRecording(QString("成功加载 %1 个待处理录音").arg(kept.size()));
    // With five sessions read, one without audio and one uploaded, three are kept and two are
    // counted here. Refused entries are not in this number.
    if (const size_t dropped = stored->size() - kept.size(); dropped > 0)
        printLongRecording(QString("清理了 %1 个已完成或无效记录").arg(dropped));
    // A changed path or status alone is not written. The next load arrives at the same values
    // again from the old entry.
    if (stored->size() != kept.size() || refused > 0)
        saveRecordingHistory(kept);
    return kept;
}

void RecordingHistoryFile::saveRecordingHistory(const LongRecordingSessions& sessions)
{
    if (const Result<> saved = m_file.save(sessions, JsonFile::kCompact))
        printLongRecording(QString("成功保存 %1 个录制历史记录").arg(sessions.size()));
    else
        printLongRecording("ERROR: 保存录制历史失败: " + saved.error().description);
}

void printLongRecording(const QString& line)
{
    Logger::print("[LongRecording] " + line);
}

} // namespace norvi
