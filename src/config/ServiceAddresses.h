#pragma once

#include "util/Error.h"

#include <QProcessEnvironment>
#include <QUrl>

namespace norvi {

inline constexpr auto kConfigurationErrorDomain = "ConfigurationErrorDomain";

inline constexpr auto kCloudUrlVariable = "NORVI_CLOUD_URL";
inline constexpr auto kSiteUrlVariable = "NORVI_SITE_URL";
inline constexpr auto kDeepgramUrlVariable = "NORVI_DEEPGRAM_URL";
inline constexpr auto kTencentUrlVariable = "NORVI_TENCENT_URL";

/// The origins (scheme, host and port; no path) of the outside services. An address that is missing or bad
/// holds an error that names its variable, and every call that needs it fails with that error.
struct ServiceAddresses {
    Result<QUrl> cloud;
    Result<QUrl> site;
    Result<QUrl> deepgram;
    Result<QUrl> tencent;
    Result<QUrl> googleAuth;
    Result<QUrl> analytics;
    Result<QString> googleClientId;

    /// Logs each bad value.
    static ServiceAddresses
    fromEnvironment(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
};

/// Whether it is an http or https address of some host.
bool isWebAddress(const QUrl& url);
bool isLoopback(const QUrl& url);
bool isSameOrigin(const QUrl& one, const QUrl& other);

} // namespace norvi
