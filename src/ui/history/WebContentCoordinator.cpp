/*
 * Ties a web page to the history bridge and the message handler, and gives each page that finishes
 * loading its data. The steps after a load are chained through replies: the readiness probe's
 * reply starts the fallback script, and that script's reply schedules two pushes through the
 * bridge. A failed reply is printed and the chain goes on, so the pushes do not depend on either
 * script's success. What the page posts takes the other way, through `m_messages`, whose alerts
 * and shares are passed on as signals.
 */
#include "ui/history/WebContentCoordinator.h"

#include "ui/web/WebScripts.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr auto kFirstPushDelay = 500ms;
constexpr auto kSecondPushDelay = 2s; // by when the server's history has usually arrived

void printView(const QString& line)
{
    Logger::print("[WebView] " + line);
}

// The headings are captured by value, because the reply comes after the caller's strings are gone.
Completion<Json> printResult(const QString& heading, const QString& failureHeading)
{
    return [heading, failureHeading](const Result<Json>& result) {
        printView(result ? heading + textOf(*result) : failureHeading + result.error().toString());
    };
}

Completion<Json> printResult(const QString& heading)
{
    return printResult(heading, heading);
}

} // namespace

WebContentCoordinator::WebContentCoordinator(LongRecordingManager& manager, LongAudioService& service,
                                             const UserManager& users, Clock& clock,
                                             const HistoryPages& pages)
    : m_page(optionsFor(pages), clock)
    , m_bridge(m_page, manager, service, users, clock)
    , m_messages(m_bridge, pages, m_panels)
{
    connect(&m_page, &WebPage::messageReceived, this,
            [this](const QString& name, const Json& body) { m_messages.receive(name, body); });
    connect(&m_page, &WebPage::consoleMessage, this,
            [](const QString& text) { Logger::print("[JS Console] " + text); });
    connect(&m_page, &WebPage::loadFinished, this, &WebContentCoordinator::didFinishNavigation);
    connect(&m_page, &WebPage::loadFailed, this,
            [this](const Error& error) { emit pageFailed(error.description); });
    connect(&m_page, &WebPage::rendererEnded, this,
            [this] { emit pageFailed("页面意外退出，请重新打开。"); });
    connect(&m_messages.actions(), &HistoryActions::alertRequested, this,
            &WebContentCoordinator::alertRequested);
    connect(&m_messages.actions(), &HistoryActions::shareRequested, this,
            &WebContentCoordinator::shareRequested);
}

// Runs while `m_page` is being constructed, so it may only use members declared before it. `pages`
// is captured by value: the constructor's default argument is a temporary that does not outlive
// the construction.
WebPageOptions WebContentCoordinator::optionsFor(const HistoryPages& pages)
{
    return {
        .address = pages.list,
        .messageHandlers = messageNames(),
        .allowsNavigation =
            [pages](const WebNavigation& to) { return to.url == pages.list || to.url == pages.detail; },
        .chooseFile = [this](FilePanels::Answer answer) { m_panels.askForAudioFile(std::move(answer)); },
    };
}

void WebContentCoordinator::didFinishNavigation()
{
    printView("页面加载完成，准备发送数据");
    m_page.evaluate("document.documentElement.innerHTML.substring(0, 200)",
                    printResult("HTML内容前200字符: ", "无法获取HTML内容: "));
    m_page.evaluate("window.onerror ? 'has error handler' : 'no error handler'",
                    printResult("错误处理器状态: "));
    m_page.evaluate(kReadinessProbe, [this](const Result<Json>& type) {
        printResult("JS函数检查结果: ", "检查JS函数时出错: ")(type);
        defineFallbackRenderer();
    });
    emit pageLoaded();
}

void WebContentCoordinator::defineFallbackRenderer()
{
    // The parentheses make the script's text an expression, so that it can stand where other calls
    // name a function. The style sheet is its only argument.
    m_page.call('(' + webResource("history-fallback.js") + ')', {webResource("history-fallback.css")},
                [this](const Result<Json>& type) {
                    printResult("函数定义后的类型: ")(type);
                    schedulePushes();
                });
}

void WebContentCoordinator::schedulePushes()
{
    const auto pushAfter = [this](Duration delay, const QString& line) {
        m_bridge.clock().after(delay, this, [this, line] {
            printView(line);
            m_bridge.sendDataToWeb();
        });
    };
    // Both delays count from the fallback's reply, not from each other: the pushes start 0.5 s and
    // 2 s after it, 1.5 s apart.
    pushAfter(kFirstPushDelay, "开始发送数据到Web");
    pushAfter(kSecondPushDelay, "第二次发送数据（确保服务器数据已加载）");
}

} // namespace norvi
