#pragma once

#include "util/Json.h"

#include <QObject>

namespace norvi {

/// What the history pages post. A body that is no object gives one without any field.
struct JSMessage {
    Q_GADGET

public:
    /// Each is also the name of a message handler.
    enum class JSMessageType {
        deleteSession,
        reprocessSession,
        copyText,
        generateSummary,
        showDetail,
        navigateToDetail,
        navigateToList,
        goBack,
        refreshData,
        loadMore,
        retryUpload,
        viewMindMap,
        viewTranscript,
        viewTodoList,
        viewAISummary,
        processWithAI,
        exportText,
        shareSession,
        extractKeywords,
        generateMindMap,
        extractTodos,
        uploadAudioFile,
        refreshDetail,
    };
    Q_ENUM(JSMessageType)

    /// Never read: the handler's name decides.
    std::optional<QString> type;
    std::optional<QString> sessionId;
    std::optional<QString> text;
    std::optional<QString> apiPath;
    std::optional<QString> fileName;
    std::optional<QString> fileType;
    std::optional<qint64> fileSize;
    /// Base64, bare or as a data URL.
    std::optional<QString> fileData;
};

using JSMessageType = JSMessage::JSMessageType;

QStringList messageNames();
std::optional<JSMessageType> messageTypeNamed(const QString& name);
/// The bytes of a `fileData`. Padding is required, and nothing outside the alphabet is allowed.
std::optional<QByteArray> decodeFileData(QStringView data);

void from_json(const Json& object, JSMessage& message);
void to_json(Json& object, const JSMessage& message);

} // namespace norvi
