/*
 * Matches a request against the added routes, segment by segment, and gives what is needed to call
 * the handler. `admit` tries the routes in the order they were added, and the first with the right
 * method and path decides, even when its caller then fails to authenticate. Unknown paths and
 * wrong methods are therefore refused without a look at the token.
 */
#include "local_service/http/Router.h"

#include <QUrl>

namespace norvi::local {

namespace {

constexpr QStringView kBearer = u"Bearer ";

std::optional<QStringList> match(const QStringList& pattern, const QStringList& path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QStringList arguments;
    for (qsizetype index = 0; index < path.size(); ++index) {
        if (pattern[index] == "*")
            arguments += path[index];
        else if (pattern[index] != path[index])
            return std::nullopt;
    }
    return arguments;
}

const std::pair<QStringView, Method> kMethods[] = {
    {u"GET", Method::Get},       {u"POST", Method::Post},   {u"PUT", Method::Put},
    {u"DELETE", Method::Delete}, {u"PATCH", Method::Patch},
};

std::optional<Method> methodNamed(const QString& name)
{
    for (const auto& [text, method] : kMethods) {
        if (name == text)
            return method;
    }
    return std::nullopt;
}

QStringList segmentsOf(const QString& path)
{
    // Splitting comes before decoding, so that an encoded slash stays inside its segment: "/a%2Fb"
    // becomes "" and "a/b".
    QStringList segments = path.split('/');
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toLatin1());
    return segments;
}

QByteArray tokenOf(const RequestHead& head)
{
    const QString authorization = head.fields.value("authorization");
    return authorization.startsWith(kBearer) ? authorization.sliced(kBearer.size()).toUtf8() : QByteArray();
}

} // namespace

Router::Router(Authenticate authenticate)
    : m_authenticate(std::move(authenticate))
{
}

void Router::add(Method method, const QString& path, Handler handler, Body body)
{
    m_routes.push_back({method, path.split('/'), std::move(handler), body, true});
}

void Router::addPublic(Method method, const QString& path, Handler handler, Body body)
{
    m_routes.push_back({method, path.split('/'), std::move(handler), body, false});
}

Result<Router::Admission> Router::admit(const RequestHead& head) const
{
    // Empty for a method that the table lacks. That equals no route's method, so a known path then
    // ends in MethodNotAllowed.
    const std::optional<Method> method = methodNamed(head.method);
    const QStringList path = segmentsOf(head.path);
    for (const Route& route : m_routes) {
        const std::optional<QStringList> arguments = match(route.segments, path);
        if (route.method != method || !arguments)
            continue;
        // A public route ignores the token, even a wrong one, and its account stays empty.
        const Result<QString> account = route.needsAccount ? m_authenticate(tokenOf(head)) : QString();
        return account.map([&](const QString& caller) {
            return Admission{route.handler, route.body, !route.needsAccount, caller, *arguments};
        });
    }
    if (const QByteArray methods = methodsOf(head.path); !methods.isEmpty())
        return refusal(Status::MethodNotAllowed, "This call takes " + methods + " only.");
    return refusal(Status::NotFound, "There is no such call.");
}

QByteArray Router::methodsOf(const QString& path) const
{
    const QStringList segments = segmentsOf(path);
    QByteArrayList methods;
    // Going through the table instead of the routes names a method once, however many routes
    // match.
    for (const auto& [text, method] : kMethods) {
        if (std::ranges::any_of(m_routes, [&](const Route& route) {
                return route.method == method && match(route.segments, segments);
            }))
            methods += text.toLatin1();
    }
    return methods.join(", ");
}

bool takes(Router::Body body, const QString& contentType)
{
    // Cuts the parameters off: "Application/JSON; charset=utf-8" becomes "application/json". An
    // empty type fits neither kind.
    const QString mediaType = contentType.section(';', 0, 0).trimmed().toLower();
    return mediaType == (body == Router::Body::Form ? "multipart/form-data" : "application/json");
}

} // namespace norvi::local
