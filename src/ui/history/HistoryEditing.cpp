/*
 * Carries out the requests that change the history and then has the bridge push the new state to
 * the page. A deletion looks for a local recording first and for a server entry second; both ways
 * register the server call in m_pending, which holds back a repeat until the reply is in. An added
 * file is decoded and written to disk before a session is created for it and its upload started.
 * Each failure on that way ends the request with an error for the page.
 */
#include "ui/history/HistoryEditing.h"

#include "ui/history/BridgeLog.h"
#include "util/FileUtils.h"
#include "util/Files.h"
#include "util/Lifetime.h"
#include "util/Uuid.h"

#include <QFileInfo>

namespace norvi {

namespace {

constexpr auto kPushDelayAfterUpload = 500ms;

void printServerDeletion(const Result<>& deleted)
{
    printBridge(deleted ? "服务器记录删除成功" : "服务器记录删除失败: " + deleted.error().toString());
}

// The key under which a deletion is pending. A local recording with the server id 42 and the
// server entry 42 share "delete 42", so only one request is under way for them.
QString deletionOf(const QString& serverId)
{
    return "delete " + serverId;
}

} // namespace

HistoryEditing::HistoryEditing(WebHistoryBridge& bridge)
    : m_bridge(bridge)
{
}

void HistoryEditing::handleDeleteSession(const JSMessage& message)
{
    // Converted for the log only. Absent fields are left out, so a message without any is printed
    // as "nil".
    const Json fields = message;
    printBridge("handleDeleteSession 被调用, message: " + (fields.empty() ? "nil" : textOf(fields)));
    if (!message.sessionId)
        return printBridge("ERROR: 没有 sessionId");
    const QString& id = *message.sessionId;
    printBridge("准备删除 session: " + id);

    // The local record takes precedence, since deleting it also deletes its counterpart on the
    // server.
    if (const std::optional<LongRecordingSession> session = m_bridge.manager().session(id))
        deleteLocalSession(*session);
    else if (m_bridge.server().find(id))
        deleteServerEntry(id);
    else
        printBridge("WARNING: 未找到会话: " + id);
}

void HistoryEditing::handleReprocessSession(const QString& id)
{
    printBridge("Reprocessing session: " + id);
    m_bridge.sendDataToWeb();
}

void HistoryEditing::handleRetryUpload(const QString& id)
{
    printBridge("Retrying upload for session: " + id);
    m_bridge.manager().retryUpload(id);
    m_bridge.sendDataToWeb();
}

void HistoryEditing::handleUploadAudioFile(const JSMessage& message)
{
    // All three must be present, although the size is merely logged: what gets stored is as long
    // as the decoded data.
    if (!message.fileName || !message.fileData || !message.fileSize) {
        printBridge("上传文件参数不完整");
        return sendUploadResultToWeb("文件参数不完整");
    }
    printBridge("接收到上传文件请求: " + *message.fileName
                + QString(", 大小: %1 字节").arg(*message.fileSize));

    const std::optional<QByteArray> audio = decodeFileData(*message.fileData);
    if (!audio) {
        printBridge("Base64解码失败");
        return sendUploadResultToWeb("文件数据解析失败");
    }
    printBridge(QString("Base64解码成功，数据大小: %1 字节").arg(audio->size()));

    // Where recordings are kept, so that the file outlasts a restart before its upload succeeds.
    const QString path = FileUtils::recordingsDirectory() + "/upload_" + newUuidText() + '.'
                         + QFileInfo(*message.fileName).suffix();
    // A file that cannot be written ends the request here, before any session could point to it.
    if (const Result<> written = writePrivateFile(path, *audio); !written) {
        printBridge("保存文件失败: " + written.error().toString());
        return sendUploadResultToWeb("文件保存失败: " + written.error().description);
    }
    printBridge("文件已保存到录音目录: " + path);
    createSessionFromUploadedFile(path, *message.fileName);
    // Success means that the file is stored and its session exists; the upload to the server may
    // still be running.
    sendUploadResultToWeb(std::nullopt);
}

void HistoryEditing::deleteLocalSession(const LongRecordingSession& session)
{
    printBridge("找到本地会话: " + session.id);
    // A missing server id and an empty one are treated alike: nothing to ask the server, so the
    // record goes at once.
    const QString serverId = session.serverId.value_or("");
    if (serverId.isEmpty()) {
        m_bridge.manager().deleteSession(session.id);
        printBridge("本地记录已删除（无服务器记录）");
        return m_bridge.sendDataToWeb();
    }

    // The part that needs this object, tied to it separately from the deletion itself. If the
    // server refuses, its cached entry is kept.
    const auto updatePage = tiedTo(this, [this, serverId](const Result<>& deleted) {
        if (deleted)
            m_bridge.server().remove(serverId);
        m_bridge.sendDataToWeb();
    });
    // The local record goes whatever the server says, and even if the page has closed by then.
    LongRecordingManager* manager = &m_bridge.manager();
    // Captures the manager and a copy of the id, not this object or the session reference, as the
    // reply can arrive after both are gone.
    const auto finish = [manager, id = session.id, updatePage](const Result<>& deleted) {
        printServerDeletion(deleted);
        manager->deleteSession(id);
        printBridge("本地记录已删除");
        updatePage(deleted);
    };
    if (const std::optional<Completion<>> done =
            m_pending.begin<void>(deletionOf(serverId), tiedTo(manager, finish))) {
        printBridge("删除服务器记录: " + serverId);
        m_bridge.service().deleteLongAudio(serverId, *done);
    }
}

// Here the server has the only record, so the entry stays in the cache until the server confirms
// the deletion.
void HistoryEditing::deleteServerEntry(const QString& id)
{
    printBridge("找到服务器会话: " + id);
    const auto finish = [this, id](const Result<>& deleted) {
        // Comes before the result is examined, so that the indicator disappears after a failure
        // too.
        m_bridge.page().call("window.hideLoadingIndicator?.", {});
        printServerDeletion(deleted);
        if (!deleted) {
            const QString message = "删除失败: " + deleted.error().description;
            // The parentheses choose the function before it is called. Without them the arguments
            // would go to `alert` alone, and an existing showError would not be called.
            return m_bridge.page().call("(window.showError ?? alert)", {message});
        }
        // Must precede the push, or the page would be sent the deleted entry again.
        m_bridge.server().remove(id);
        m_bridge.sendCombinedDataToWeb();
    };
    if (const std::optional<Completion<>> done =
            m_pending.begin<void>(deletionOf(id), tiedTo(this, finish))) {
        // Shown before the request starts, so that even an immediate reply finds an indicator to
        // hide. A repeated request gets neither indicator nor call.
        m_bridge.page().call("window.showLoadingIndicator?.", {"正在删除..."});
        m_bridge.service().deleteLongAudio(id, *done);
    }
}

void HistoryEditing::createSessionFromUploadedFile(const QString& path, const QString& fileName)
{
    printBridge("创建录音会话: " + fileName);
    // The id is a new one, unrelated to the UUID in the file name, and the timestamp is the moment
    // of adding, not of recording.
    const LongRecordingSession session{
        .id = newUuidText(),
        .timestamp = m_bridge.clock().dateTime(),
        .audioFilePath = path,
        .duration = getAudioDuration(path),
        .status = LongRecordingManager::Status::localSaved,
    };
    m_bridge.manager().addUploadedSession(session);
    printBridge("录音会话已创建，ID: " + session.id);
    // Takes only the id, so the session has to be added to the manager first.
    m_bridge.manager().startUpload(session.id);
    m_bridge.clock().after(kPushDelayAfterUpload, this, [this] { m_bridge.sendDataToWeb(); });
}

void HistoryEditing::sendUploadResultToWeb(const std::optional<QString>& error)
{
    // Without an error the page gets `success` as true and no `error` field; with one, `success`
    // is false and the text is included.
    Json result{{"success", !error}};
    setIfPresent(result, "error", error);
    m_bridge.page().call("window.onUploadComplete?.", {result},
                         printOutcome("发送上传结果失败: ", "上传结果已发送到Web"));
}

} // namespace norvi
