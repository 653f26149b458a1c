/*
 * Shows the history in a web view and lets tests evaluate script in it, poll for conditions, click
 * with the mouse and reach the file dialog. The constructor launches what lies behind the page;
 * open() then creates the coordinator, view and driver that the other helpers use, so it comes
 * first. Answers from the page arrive asynchronously, so the helpers poll, and those that return a
 * bool give false on a timeout for the test to assert.
 */
#pragma once

#include "account/UserManager.h"
#include "long_recording/LongRecordingTest.h"
#include "support/ShownView.h"
#include "support/WindowDriver.h"
#include "ui/history/WebContentCoordinator.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QSignalSpy>

namespace norvi {

/// The history in the real web engine, which the tests use with the mouse.
class HistoryPageTest : public LongRecordingTest {
protected:
    HistoryPageTest()
    {
        qputenv("TMPDIR", QDir::homePath().toUtf8());
        launch();
    }

    /// Returns once the first push is on its way.
    void open(const HistoryPages& pages = HistoryPages::find())
    {
        // The view gets a bare pointer to the coordinator. The members are declared in this same
        // order and so destroyed in reverse, the view before the coordinator.
        coordinator.emplace(*manager, *service, users, clock, pages);
        view.emplace("Norvi.History/WebContentView",
                     QVariantMap{{"coordinator", QVariant::fromValue(&*coordinator)}});
        user.emplace(view->window());
        ASSERT_TRUE(waitUntil([this] { return log.text().contains("函数定义后的类型: function"); }, 90s));
        clock.advance(500ms);
    }

    // If a load finishes before the answer comes, the expression is evaluated again in the new
    // document, so one with side effects may run twice.
    QString evaluate(const QString& expression)
    {
        for (;;) {
            const QSignalSpy loads(coordinator->page(), &WebPage::loadFinished);
            const Awaited<Json> result;
            coordinator->page()->evaluate(expression, result.completion());
            // A document that is being replaced may never answer.
            if (!waitUntil([&] { return result.isDone() || !loads.isEmpty(); }) || result.isDone())
                return textOf(result.get().value_or("failed"));
        }
    }

    // Boolean() looks at its first argument alone, so a condition must not have a comma at its top
    // level.
    bool holds(const QString& condition)
    {
        return waitUntil([&] { return evaluate("Boolean(" + condition + ')') == "true"; });
    }
    bool shows(const QString& text)
    {
        return waitUntil([&] { return evaluate("document.body.innerText").contains(text); });
    }
    bool prints(const QString& text)
    {
        return waitUntil([&] { return log.text().contains(text); });
    }
    bool copies(const QString& text)
    {
        return waitUntil([&] { return QApplication::clipboard()->text() == text; });
    }

    /// Waits until nothing lies over the element, and clicks its middle.
    bool click(const QString& selector)
    {
        // Gives "x,y" if a hit on the middle lands in the element, otherwise "false". Splitting at
        // the comma tells them apart, two parts against one. The selector is put between single
        // quotes and so must contain none.
        const QString locate = QString(R"((element => {
            element.scrollIntoView({ block: "nearest" });
            const { x, y, width, height } = element.getBoundingClientRect();
            const point = [x + width / 2, y + height / 2].map(Math.round);
            return element.contains(document.elementFromPoint(...point)) && point.join();
        })(document.querySelector('%1')))")
                                   .arg(selector);
        QStringList point;
        if (!waitUntil([&] { return (point = evaluate(locate).split(',')).size() == 2; }))
            return false;
        // The engine drops input until it has drawn the page.
        evaluate("requestAnimationFrame(() => requestAnimationFrame(() => { window.drawn = true })), drawn = "
                 "false");
        // The false is assigned before either callback runs, and the inner callback comes a frame
        // after the outer one, so a value left by an earlier click cannot end this wait.
        if (!holds("drawn"))
            return false;
        return user->clickAt({point[0].toInt(), point[1].toInt()});
    }

    bool returnsToTheList()
    {
        if (!holds("document.readyState == 'complete' && document.title == '录音历史'"))
            return false;
        // The list page has been loaded anew, so its data again waits for the clock, as in open().
        clock.advance(500ms);
        return holds("byId('loading').hidden");
    }

    // Null after a timeout, so callers assert on the result before using it.
    static QFileDialog* filePanel()
    {
        QFileDialog* panel = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr;
        }));
        return panel;
    }

    UserManager users{settings, credentials};
    std::optional<WebContentCoordinator> coordinator;
    std::optional<ShownView> view;
    std::optional<WindowDriver> user;
};

} // namespace norvi
