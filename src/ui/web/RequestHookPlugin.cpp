/*
 * Implements RequestHook as a Qt plugin: install gives the profile an interceptor, which asks the
 * authorizer about each main-frame request and sets the header unless the answer is empty.
 */
#include "ui/web/RequestHook.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace norvi {

namespace {

class Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    Interceptor(RequestHook::Authorizer authorizer, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_authorizer(std::move(authorizer))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& request) override
    {
        // Images, scripts and child frames have other resource types, so they go out without the
        // header.
        if (request.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        if (const QByteArray header = m_authorizer(request.requestUrl()); !header.isEmpty())
            request.setHttpHeader("Authorization", header);
    }

private:
    const RequestHook::Authorizer m_authorizer;
};

} // namespace

class RequestHookPlugin : public QObject, public RequestHook {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "norvi.RequestHook/1")
    Q_INTERFACES(norvi::RequestHook)

public:
    void install(QObject& profile, Authorizer authorizer) override
    {
        // For an object of another type the cast gives null and nothing is installed. The profile
        // is the interceptor's parent and destroys it.
        if (auto* webProfile = qobject_cast<QQuickWebEngineProfile*>(&profile))
            webProfile->setUrlRequestInterceptor(new Interceptor(std::move(authorizer), webProfile));
    }
};

} // namespace norvi

#include "RequestHookPlugin.moc"
