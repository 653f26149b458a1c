#pragma once

#include "util/Error.h"

#include <QTcpServer>

namespace norvi {

inline constexpr auto kGoogleOAuthErrorDomain = "GoogleOAuth";

enum class GoogleOAuthError { socket = 1, bind, port, listen, url, timedOut, stateMismatch, noCode };

/// What the browser brings back from the authorization page.
struct AuthorizationRedirect {
    std::optional<QString> code;
    std::optional<QString> state;
    std::optional<QString> error;

    /// A line that is no request gives one without any field.
    static AuthorizationRedirect fromRequestLine(const QByteArray& line);
};

/// Listens on a free loopback port for one request of the browser.
class RedirectListener : public QObject {
    Q_OBJECT

public:
    /// Gives the page that the browser is answered with.
    using Handler = std::function<QString(const AuthorizationRedirect&)>;

    RedirectListener();
    ~RedirectListener() override;

    /// Gives the address to redirect to. `handler` is called at most once.
    Result<QString> listen(Handler handler);
    void stop();

private:
    void watch(QTcpSocket* connection);
    void answer(QTcpSocket* connection);

    QTcpServer m_server;
    Handler m_handler;
    QList<QTcpSocket*> m_waiting;
};

} // namespace norvi
