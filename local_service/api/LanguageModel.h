#pragma once

#include "api/HttpClient.h"

namespace norvi::local {

/// The chat-completions endpoint that the user names in the environment.
class LanguageModel {
public:
    explicit LanguageModel(Clock& clock);

    /// Fails with the refusal that says what to set.
    Result<> checkAvailable() const;
    /// Gives the model's answer, trimmed and never empty.
    void ask(const QString& instructions, const QString& text, Completion<QString> done);

private:
    const Result<QUrl> m_endpoint;
    const QString m_model;
    const QByteArray m_key;
    HttpClient m_http;
};

} // namespace norvi::local
