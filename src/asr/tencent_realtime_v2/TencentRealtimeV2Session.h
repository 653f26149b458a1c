#pragma once

#include "util/Error.h"

#include <QMap>
#include <QUrl>

namespace norvi {

struct TencentRealtimeV2Credentials {
    QString appId;
    QString secretId;
    QString secretKey;

    Result<> validate() const;
};

/// Signs the address of one connection.
struct TencentRealtimeV2Session {
    using Parameters = QMap<QString, QString>;

    QString buildSignatureSource(const Parameters& parameters) const;
    QString signRequest(const QString& source) const;
    Result<QUrl> buildSignedURL(Parameters parameters, const QString& signature) const;

    QUrl origin;
    TencentRealtimeV2Credentials credentials;
};

} // namespace norvi
