#pragma once

#include "api/HttpClient.h"

namespace norvi {

struct UpdateData {
    bool isNeedUpdate = false;
    /// Part of the reply; nothing acts on it.
    bool focusUpdate = false;
    QString updateUrl;
    QString updateDesc;
    QString updateVersion;

    bool operator==(const UpdateData&) const = default;
};

/// Asks the cloud service, without a login, whether there is a newer Norvi. The service compares the
/// versions.
class UpdateService {
public:
    UpdateService(HttpClient& http, Result<QUrl> origin);

    /// A failure's description says which stage failed. Without an address, `done` is called at once.
    void checkForUpdates(const QString& currentVersion, Completion<UpdateData> done);

private:
    HttpClient& m_http;
    const Result<QUrl> m_origin;
};

} // namespace norvi
