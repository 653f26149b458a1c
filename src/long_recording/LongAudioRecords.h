#pragma once

#include "util/Json.h"

#include <QStringList>

namespace norvi {

/// One entry of the server's history.
struct LongAudioItem {
    QString id;
    QString text;
    qint64 wordsCount = 0;
    /// In whatever form the server writes dates.
    QString createdAt;
    /// In seconds.
    double audioDuration = 0;
    std::optional<QString> status;
    std::optional<QString> summary;
    std::optional<QStringList> keypoints;
    std::optional<QString> topic;
    std::optional<QString> mindMapUrl;
};

struct LongAudioDetail : LongAudioItem {
    std::optional<QString> audioUrl;
};

struct LongAudioHistoryResponse {
    bool hasMore = false;
    qint64 pageCount = 0;
    std::vector<LongAudioItem> list;
};

struct RecognizeLongAudioFileResponse {
    std::optional<QString> id;
    std::optional<QString> text;
};

struct LongAudioAIProcessResponse {
    std::optional<QString> processedText;
    std::optional<QString> summary;
    std::optional<QStringList> keywords;
    std::optional<QStringList> todos;
};

void from_json(const Json& object, LongAudioItem& item);
void from_json(const Json& object, LongAudioDetail& detail);
void from_json(const Json& object, LongAudioHistoryResponse& page);
void from_json(const Json& object, LongAudioAIProcessResponse& response);

// For the fields that are read leniently: a value of another kind counts as absent.
std::optional<QString> textIn(const Json& object, const char* name);
/// Takes 3.0 for 3.
std::optional<qint64> integerIn(const Json& object, const char* name);

} // namespace norvi
