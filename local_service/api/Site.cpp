#include "local_service/api/Site.h"

#include "local_service/http/Router.h"
#include "util/Files.h"
#include "util/Product.h"

#include <QVersionNumber>

namespace norvi::local {

namespace {

struct Page {
    const char* path;
    const char* file;
    const char* contentType;
};

// None holds anything private: the account page's script fetches the profile with the token it is given.
constexpr Page kPages[] = {
    {"/", "home.html", "text/html; charset=utf-8"},
    {"/account", "account.html", "text/html; charset=utf-8"},
    {"/account.js", "account.js", "text/javascript; charset=utf-8"},
    {"/style.css", "style.css", "text/css; charset=utf-8"},
};

void servePage(const Page& page, const Call& call)
{
    if (const Result<QByteArray> content = readFile(QString(":/norvi-local/") + page.file))
        call.send(Status::Ok, page.contentType, *content);
    else
        call.refuse(content.error());
}

/// The newest version that the service knows of is the one it was built with.
Json update(const QString& callersVersion)
{
    const auto callers = QVersionNumber::fromString(callersVersion);
    const bool isOlder =
        !callers.isNull() && callers.normalized() < QVersionNumber::fromString(productVersion()).normalized();
    return {{"is_need_update", isOlder},
            {"focus_update", false},
            {"update_url", ""},
            {"update_desc", isOlder ? "This is the version that norvi-local came with." : ""},
            {"update_version", productVersion()}};
}

} // namespace

void addSiteRoutes(Router& router)
{
    for (const Page& page : kPages)
        router.addPublic(Method::Get, page.path, std::bind_front(servePage, page));
    router.addPublic(Method::Get, "/app/check", [](const Call& call) {
        call.answer(update(call.query.queryItemValue("current_version")));
    });
}

} // namespace norvi::local
