#pragma once

#include "api/HttpClient.h"
#include "api/TextCorrectionGroup.h"

namespace norvi {

class APIClient;
struct APIRequest;

/// The Vavov Arodur groups on the cloud service. A change that the service answers with "no" fails.
class TextCorrectionService {
public:
    using Apps = std::vector<TextCorrectionGroupApp>;

    explicit TextCorrectionService(APIClient& client);

    HttpTask getGroups(const QString& osType, Completion<std::vector<TextCorrectionGroup>> done);
    HttpTask createGroup(const QString& name, const QString& prompt, const Apps& apps, const QString& osType,
                         Completion<> done);
    HttpTask updateGroup(const QString& groupId, const QString& name, const QString& prompt, const Apps& apps,
                         Completion<> done);
    HttpTask deleteGroup(const QString& groupId, Completion<> done);

private:
    /// Sends the request to the path below the groups that `name` is the last segment of.
    template <typename T>
    HttpTask callFor(const QString& name, APIRequest request, Completion<T> done);

    APIClient& m_client;
};

} // namespace norvi
