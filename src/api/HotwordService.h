#pragma once

#include "api/HttpClient.h"

#include <vector>

namespace norvi {

class APIClient;

/// A hot word as the cloud service keeps it.
struct Hotword {
    QString text;
    qint64 weight = 0;

    bool operator==(const Hotword&) const = default;
};

/// The user's hot words on the cloud service.
class HotwordService {
public:
    explicit HotwordService(APIClient& client);

    /// Adding a word again changes its weight. Gives whether the service stored it.
    void addHotword(const QString& text, qint64 weight, Completion<bool> done);
    void deleteHotword(const QString& text, qint64 weight, Completion<bool> done);
    /// A reply without a payload is the empty list; one with a malformed word fails.
    void getHotwordList(Completion<std::vector<Hotword>> done);

private:
    APIClient& m_client;
};

} // namespace norvi
