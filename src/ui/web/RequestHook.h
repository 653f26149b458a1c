#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace norvi {

/// Sets a request header, which QML cannot. It lives in a plugin so that the programs need no link to the
/// web engine.
class RequestHook {
public:
    /// Gives the "Authorization" header for the address of a page; empty for none.
    using Authorizer = std::function<QByteArray(const QUrl&)>;

    virtual ~RequestHook() = default;

    /// `profile` is a WebEngineProfile. Only its main frames' documents are asked about.
    virtual void install(QObject& profile, Authorizer authorizer) = 0;
};

} // namespace norvi

Q_DECLARE_INTERFACE(norvi::RequestHook, "norvi.RequestHook/1")
