#pragma once

#include "ui/web/WebPage.h"

namespace norvi {

/// The web site's account page, for one login token. It does what the page asks for, and logs what it does.
class AccountWebPage : public WebPage {
    Q_OBJECT

public:
    AccountWebPage(const QUrl& site, const QString& token, const QString& initialTab, Clock& clock);

signals:
    void dismissRequested();
    void passwordChanged();

private:
    AccountWebPage(const QUrl& address, const QString& token, Clock& clock);

    bool allows(const WebNavigation& navigation);
    void receive(const Json& message);
    void handleWebAction(const QString& action, const Json& message);
    void openExternalURLOnce(const QUrl& url);
    void logEvents();
    void logFinishedLoad(int httpStatus);
    void log(const QString& line) const;

    const QString m_token;
    Clock& m_clock;
    bool m_isCommitted = false;
    QUrl m_lastOpenedURL;
    Instant m_lastOpenedTime;
};

} // namespace norvi
