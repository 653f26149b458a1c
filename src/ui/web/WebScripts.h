#pragma once

#include "ui/web/WebPage.h"

namespace norvi {

inline constexpr auto kConsoleHandler = "consoleLog";

/// One of the "web" resources, such as "bridge.js".
QString webResource(const QString& name);

/// An expression that gives `value`.
QString scriptLiteral(const Json& value);

/// Gives a document `window.webkit.messageHandlers`, the console forwarding and the start script.
QString bridgeScript(const WebPageOptions& options);
/// Carries the bridge's messages over the web channel. It runs in a world that pages cannot reach.
QString relayScript(const QUrl& address);
/// Gives the JSON text of an object with either a "value" or an "error".
QString evaluationScript(const QUrl& address, const QString& expression);

} // namespace norvi
