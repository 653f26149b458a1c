/*
 * Reads the service addresses and the Google client ID from environment variables and checks each
 * address for shape and scheme. One local function in fromEnvironment handles all the addresses:
 * an unset variable yields its default, a good one its bare origin, a bad one a logged error.
 * Errors are stored in the fields, so a bad variable leaves the independent ones usable.
 */
#include "config/ServiceAddresses.h"

#include "util/Logger.h"

#include <QHostAddress>

namespace norvi {

namespace {

struct Schemes {
    const char* secure;
    const char* plain;
};

constexpr Schemes kWeb{"https", "http"};
constexpr Schemes kWebSocket{"wss", "ws"};

// Unlike badValue this does not log, so an unset variable shows up only through the returned
// error.
tl::unexpected<Error> notSet(const QString& variable)
{
    return failure({kConfigurationErrorDomain, 1, variable + " is not set"});
}

tl::unexpected<Error> badValue(const QString& variable, Schemes schemes)
{
    const QString problem =
        QString("%1 must be an origin (scheme, host and port) using %2, or %3 on loopback")
            .arg(variable, schemes.secure, schemes.plain);
    Logger::error(problem);
    return failure({kConfigurationErrorDomain, 2, problem});
}

bool isOrigin(const QUrl& url)
{
    // A path of one character lets a lone trailing slash through, while "/api" is refused.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && url.path().size() <= 1
           && !url.hasQuery() && !url.hasFragment();
}

int portOf(const QUrl& url)
{
    // Falls back to the scheme's usual port, so https with no port and https with port 443 compare
    // as the same origin.
    return url.port(url.scheme() == kWeb.secure || url.scheme() == kWebSocket.secure ? 443 : 80);
}

} // namespace

ServiceAddresses ServiceAddresses::fromEnvironment(const QProcessEnvironment& environment)
{
    const auto origin = [&](const char* variable, Schemes schemes, Result<QUrl> whenUnset) -> Result<QUrl> {
        const QString value = environment.value(variable).trimmed();
        // A value of nothing but spaces counts as unset, because it was trimmed.
        if (value.isEmpty())
            return whenUnset;
        const QUrl url(value, QUrl::StrictMode);
        const bool isSafe =
            url.scheme() == schemes.secure || (url.scheme() == schemes.plain && isLoopback(url));
        // The unencrypted scheme passes only for this machine: http on localhost is accepted, http
        // on a remote host is not.
        if (!isOrigin(url) || !isSafe)
            return badValue(variable, schemes);
        return url.adjusted(QUrl::RemovePath);
    };
    constexpr auto kClientIdVariable = "NORVI_GOOGLE_CLIENT_ID";
    const QString clientId = environment.value(kClientIdVariable).trimmed();
    // Worked out first because the site falls back to this whole result, error included. With both
    // unset, the site's error names the cloud variable.
    const Result<QUrl> cloud = origin(kCloudUrlVariable, kWeb, notSet(kCloudUrlVariable));

    return {
        .cloud = cloud,
        .site = origin(kSiteUrlVariable, kWeb, cloud),
        .deepgram = origin(kDeepgramUrlVariable, kWebSocket, QUrl("wss://api.deepgram.com")),
        .tencent = origin(kTencentUrlVariable, kWebSocket, QUrl("wss://asr.cloud.tencent.com")),
        .googleAuth = origin("NORVI_GOOGLE_AUTH_URL", kWeb, QUrl("https://accounts.google.com")),
        .analytics = origin("NORVI_GA_URL", kWeb, QUrl("https://www.google-analytics.com")),
        .googleClientId = clientId.isEmpty() ? notSet(kClientIdVariable) : Result<QString>(clientId),
    };
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "https" || url.scheme() == "http");
}

bool isLoopback(const QUrl& url)
{
    return url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
}

bool isSameOrigin(const QUrl& one, const QUrl& other)
{
    // Without the host test, two empty URLs would count as the same origin.
    return !one.host().isEmpty() && one.scheme() == other.scheme() && one.host() == other.host()
           && portOf(one) == portOf(other);
}

} // namespace norvi
