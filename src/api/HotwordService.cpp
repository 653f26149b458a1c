#include "api/HotwordService.h"

#include "api/ServiceCall.h"

namespace norvi {

namespace {

constexpr ServiceErrors kErrors{"HotwordService", kUsualTimeoutText, kUsualNetworkPrefix, kUsualServerPrefix};

APIRequest changeRequest(const QByteArray& method, const QString& text, qint64 weight)
{
    return APIRequest::json(method, "/qasr/hotword", Json{{"text", text}, {"weight", weight}});
}

} // namespace

static void from_json(const Json& json, Hotword& word)
{
    word = {requiredField<QString>(json, "text"), requiredField<qint64>(json, "weight")};
}

HotwordService::HotwordService(APIClient& client)
    : m_client(client)
{
}

void HotwordService::addHotword(const QString& text, qint64 weight, Completion<bool> done)
{
    callService(m_client, changeRequest("POST", text, weight), kErrors, std::move(done));
}

void HotwordService::deleteHotword(const QString& text, qint64 weight, Completion<bool> done)
{
    callService(m_client, changeRequest("DELETE", text, weight), kErrors, std::move(done));
}

void HotwordService::getHotwordList(Completion<std::vector<Hotword>> done)
{
    const APIRequest request = APIRequest::json("GET", "/qasr/hotwordlist");
    m_client.send(request, [done = std::move(done)](Result<APIResponse> reply) {
        if (reply && reply->payload.is_null())
            reply->payload = Json::array();
        done(kErrors.read<std::vector<Hotword>>(reply));
    });
}

} // namespace norvi
