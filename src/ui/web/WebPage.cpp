/*
 * Forwards the page's calls to its WebEngineLink, which holds the state; url and title are read
 * from the view each time and are empty without one.
 */
#include "ui/web/WebPage.h"

#include "ui/web/WebEngineLink.h"
#include "ui/web/WebEngineSetup.h"
#include "ui/web/WebScripts.h"

namespace norvi {

WebPage::WebPage(WebPageOptions options, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_link(std::make_unique<WebEngineLink>(*this, std::move(options), clock))
{
    prepareWebEngine();
}

// Defined here because the header only declares WebEngineLink, and unique_ptr needs the full type
// to destroy it.
WebPage::~WebPage() = default;

bool WebPage::isShown() const
{
    return m_link->hasView();
}

QUrl WebPage::url() const
{
    return m_link->viewProperty("url").toUrl();
}

QString WebPage::title() const
{
    return m_link->viewProperty("title").toString();
}

void WebPage::load(const QUrl& url)
{
    m_link->load(url);
}

void WebPage::evaluate(const QString& expression, Completion<Json> completion)
{
    m_link->evaluate(expression, std::move(completion));
}

void WebPage::call(const QString& function, const std::vector<Json>& arguments, Completion<Json> completion)
{
    // The arguments travel as one array that the script spreads: 1 and 2 for "window.show" become
    // window.show(...[1,2]), and an empty list passes none.
    evaluate(function + "(..." + scriptLiteral(Json(arguments)) + ')', std::move(completion));
}

QString textOf(const Json& value)
{
    return value.is_string() ? value.get<QString>() : QString::fromUtf8(encodeJson(value));
}

} // namespace norvi
