#pragma once

#include "util/Clock.h"
#include "util/Json.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class WebEngineLink;

inline constexpr auto kWebPageErrorDomain = "WebPageErrorDomain";

enum class WebPageCode { noEngine = 1, noPage, scriptFailed };

struct WebNavigation {
    QUrl url;
    bool isMainFrame = true;
    bool isRedirect = false;
};

/// What a page's console output is prefixed with.
struct ConsolePrefixes {
    QString log;
    QString warn = "[WARN] ";
    QString error = "[ERROR] ";
};

struct WebPageOptions {
    /// The first page. Its origin ("qrc:" for the resources) is the page's own: only documents from there,
    /// inside a main frame from there, get the bridge and the scripts.
    QUrl address;
    /// The "Authorization" header of requests for `address`. It follows no redirect to another origin.
    QByteArray authorization;
    /// The names in `window.webkit.messageHandlers`, beside "consoleLog".
    QStringList messageHandlers;
    ConsolePrefixes consolePrefixes;
    /// Runs before each document's own scripts. It sees `startData` as `data`, and can call
    /// `report(prefix, values)` to send a console message.
    QString startScript;
    Json startData;
    /// Without one, only the page's own origin is allowed.
    std::function<bool(const WebNavigation&)> allowsNavigation;
    /// Answers a file input, with an empty path for none. Without it, the page gets no file.
    std::function<void(std::function<void(const QString& path)>)> chooseFile;
    /// The title of `alert` and `confirm`.
    QString dialogTitle = "Norvi";
};

/// A web page and its script bridge. It loads once a `WebView` shows it, in a profile of its own that keeps
/// nothing on disk. Until then the web engine is not in the process.
class WebPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a view model")
    Q_MOC_INCLUDE("ui/web/WebEngineLink.h")
    Q_PROPERTY(norvi::WebEngineLink* link READ link CONSTANT)

public:
    WebPage(WebPageOptions options, Clock& clock, QObject* parent = nullptr);
    ~WebPage() override;

    bool isShown() const;
    /// The main frame's address; empty before the first navigation.
    QUrl url() const;
    QString title() const;

    void load(const QUrl& url);

    /// Evaluates one expression, which must hold no data: that is what `call` is for. `undefined` gives null.
    /// It fails when the script throws, when the view goes away, and in a document of another origin.
    /// `completion` is dropped if this page is destroyed first.
    void evaluate(const QString& expression, Completion<Json> completion = {});
    /// Calls `function`, such as "window.show", with arguments that stay data whatever they hold.
    void call(const QString& function, const std::vector<Json>& arguments, Completion<Json> completion = {});

    WebEngineLink* link() const { return m_link.get(); }

signals:
    void messageReceived(const QString& handler, const norvi::Json& body);
    /// A line of console output, or anything else that was posted to "consoleLog".
    void consoleMessage(const QString& text);

    void loadStarted();
    void redirected(const QUrl& url);
    /// A document of the page's own origin has begun to run.
    void committed();
    void loadFinished(int httpStatus);
    /// The navigation came to nothing, and the earlier document is still there.
    void loadAbandoned();
    void loadFailed(const norvi::Error& error);
    void rendererEnded();

    /// No second view is ever opened.
    void newWindowRequested(const QUrl& url);
    void dialogOpened(const QString& message, bool isQuestion);

private:
    const std::unique_ptr<WebEngineLink> m_link;
};

/// A text as it is, and anything else as JSON.
QString textOf(const Json& value);

} // namespace norvi
