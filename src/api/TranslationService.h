/*
 * Declares the translation call and its reply, which holds the text only if the service sent one.
 */
#pragma once

#include "api/HttpClient.h"

namespace norvi {

class APIClient;

struct TranslationReply {
    std::optional<QString> text;
};

class TranslationService {
public:
    explicit TranslationService(APIClient& client);

    HttpTask translateText(const QString& text, const QString& osType,
                           const std::optional<QString>& sourceLanguage, const QString& targetLanguage,
                           Completion<TranslationReply> done);

private:
    // Held by reference, so the client must outlive this service.
    APIClient& m_client;
};

} // namespace norvi
