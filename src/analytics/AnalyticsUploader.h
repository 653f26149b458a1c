#pragma once

#include "api/HttpClient.h"

#include <variant>

namespace norvi {

struct AnalyticsConfig;
class Settings;

using AnalyticsParams = QMap<QString, std::variant<qint64, QString>>;

/// In lower case, with "_" for all but letters and digits, and cut to the length that a name may have.
QString analyticsName(const QString& text);

/// Speaks the Measurement Protocol of Google Analytics 4: one request for each event, and no second try.
class AnalyticsUploader {
public:
    AnalyticsUploader(Settings& settings, Result<QUrl> origin, Clock& clock);

    /// `ended` is called however it ends; at once when nothing can be sent.
    void uploadEvent(const QString& name, const AnalyticsParams& params, std::function<void()> ended);

private:
    /// Also begins a new session after a long pause.
    qint64 engagementTimeMsec();
    AnalyticsParams commonParams(const AnalyticsConfig& config);
    QString clientID();
    std::optional<QString> userID() const;
    void send(const QByteArray& body, const AnalyticsConfig& config, std::function<void()> ended);

    Settings& m_settings;
    const Result<QUrl> m_origin;
    Clock& m_clock;
    /// Its own, so that it shares no cookie with the cloud service's.
    HttpClient m_http;
    QDateTime m_lastActivityTime;
    qint64 m_currentSessionID;
    bool m_hasLoggedMissingSecretWarning = false;
};

} // namespace norvi
