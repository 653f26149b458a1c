/*
 * Drives the recording history through a real web page and checks what the page shows and what
 * reaches the scripted server, the clipboard, the disk and the log. A test scripts the replies
 * first, then calls open(), then acts either by clicking in the page or by posting a message as
 * the page's script would. Results come back by polling the page, by reading the log, or through
 * page functions that watch() has replaced with recorders. Delays are passed by advancing the test
 * clock, so the order of advancing and waiting matters.
 */
#include "ui/history/HistoryPageTest.h"

#include <QSignalSpy>

namespace norvi {
namespace {

using namespace testing;

constexpr auto kFirstPage = "GET /qasr/long_history/1/20";
// Each part breaks another way of embedding text: quotes and the backslash end or escape a string
// literal, %1 is a placeholder of QString::arg, the newline and U+2028 are line ends in script,
// </script> closes an inline script, and the image runs its onerror if it is parsed as markup.
const QString kHostile = "\"it's\" \\ %1 \u2028\n</script><img src=x onerror=\"window.pwned=1\">";

class HistoryPage : public HistoryPageTest {
protected:
    // Leaves page 1 with the single entry "7". A test that needs another list calls serve() again
    // before the page asks for it.
    HistoryPage()
    {
        signIn();
        serve(1, {serverEntry("7")});
    }

    void serve(int page, const std::vector<Json>& entries, bool hasMore = false)
    {
        cloud.on("GET /qasr/long_history/" + QByteArray::number(page) + "/20",
                 ScriptedReply::success(encodeJson({{"list", entries}, {"has_more", hasMore}})));
    }

    // Returns once the message's name is in log text added after the call, so an earlier message
    // of the same name cannot end the wait. The assertion leaves just this helper: after a timeout
    // the test goes on.
    void post(const QString& name, const Json& body)
    {
        coordinator->page()->call("webkit.messageHandlers." + name + ".postMessage", {body});
        const qsizetype earlier = log.text().size();
        ASSERT_TRUE(waitUntil([&] { return log.text().mid(earlier).contains("消息类型识别: " + name); }));
    }
    void postAbout(const QString& name, const QString& id) { post(name, {{"sessionId", id}}); }

    /// Replaces a function of the page; `calls` then holds the arguments of each call.
    void watch(const QString& function)
    {
        // The name is pasted behind "window.", so a chain such as "alert = showListView" gives
        // several functions one recorder, and their calls land in one array in the order made.
        // Watching again empties it.
        evaluate("calls = [], window." + function + " = (...values) => void calls.push(values)");
    }
    // Takes the oldest call off the array, so nextCall()[0] is that call's first argument. As
    // calls are consumed in order, a test can prove that an earlier message caused none.
    Json nextCall()
    {
        EXPECT_TRUE(holds("calls.length"));
        return parseJson(evaluate("calls.shift()").toUtf8()).value_or(Json());
    }
};

TEST_F(HistoryPage, TextsFromOutsideStayText)
{
    Json entry = serverEntry(kHostile, kHostile);
    entry.update({{"topic", kHostile},
                  {"summary", kHostile},
                  {"status", kHostile},
                  {"created_at", "/../../" + kHostile}});
    entry["keypoints"] = Json::array({kHostile});
    serve(1, {entry});
    LongRecordingSession failed = sessionWithAudio("a", Status::uploadFailed, 3);
    failed.lastError = kHostile;
    manager->addUploadedSession(failed);
    open();
    const auto textIn = [this](const QString& selector) {
        return evaluate("document.querySelector('" + selector + "').textContent");
    };

    ASSERT_TRUE(click(".copy") && copies(kHostile));
    EXPECT_EQ(textIn(".preview"), kHostile);
    EXPECT_EQ(textIn(".row .error"), kHostile);
    EXPECT_EQ(evaluate("document.images.length"), "0");
    ASSERT_TRUE(click(".open") && holds("document.querySelector('#keypoints li')"));
    for (const char* selector : {"#title", "#status", "#summary", "#keypoints", "#transcript"})
        EXPECT_EQ(textIn(selector), kHostile) << selector;
    // window.pwned would be 1 if the image's handler had run. Left undefined, it arrives as null
    // inside the array.
    EXPECT_EQ(evaluate("[document.images.length, window.pwned]"), "[0,null]");

    ASSERT_TRUE(click("#export"));
    QFileDialog* panel = filePanel();
    ASSERT_TRUE(panel);
    // The slashes of created_at must not become directories: "/../../" turns into "-..-..-", so
    // the suggested file stays directly in the documents directory.
    const QFileInfo suggestion(panel->selectedFiles().value(0));
    EXPECT_EQ(suggestion.path(), documentsDirectory());
    EXPECT_TRUE(suggestion.fileName().startsWith("录音_-..-..-"));
    panel->reject();
    EXPECT_FALSE(suggestion.exists());

    // The copy button has already put this same text there, so without clearing it the check would
    // pass before anything is shared.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(click("#share") && user->click("Copy") && copies(kHostile));
}

TEST_F(HistoryPage, TheViewGoesNowhereButToItsTwoPages)
{
    open();
    for (const QUrl& url : {cloud.url("/elsewhere"), QUrl("qrc:/test/recording_history.html")}) {
        // Made before load(), the spy also catches a refusal that comes at once, and each address
        // gets a fresh one.
        const QSignalSpy refused(coordinator->page(), &WebPage::loadAbandoned);
        coordinator->page()->load(url);
        ASSERT_TRUE(waitUntil([&] { return !refused.isEmpty(); }));
    }
    EXPECT_EQ(evaluate("document.title"), "录音历史");
    EXPECT_THAT(cloud.requests("GET /elsewhere"), IsEmpty());
}

TEST_F(HistoryPage, AnUploadShowsItsProgressAndItsFailureAndCanBeRetried)
{
    // While the reply is held, the upload stays unfinished long enough for its progress to be
    // seen; release() then lets the 500 through.
    cloud.on(kUploadRoute, ScriptedReply{"{}", 500}.held());
    manager->addUploadedSession(sessionWithAudio("a", Status::localSaved));
    open();
    ASSERT_TRUE(shows("上传中") && shows("hello"));
    EXPECT_EQ(evaluate("document.querySelector('progress').value"), "10");
    cloud.waitForRequest(kUploadRoute);
    cloud.release();
    ASSERT_TRUE(shows("请求失败，状态码: 500"));

    // It succeeds while a page that does not have it yet is on its way.
    cloud.on(kFirstPage, ScriptedReply::success(R"({"list": []})").held());
    // The body is not an object, yet the refresh must still happen. Index 1 in the wait below is
    // the second request for the page, the first being that of open().
    post("refreshData", "no object");
    cloud.waitForRequest(kFirstPage, 1);
    // The request already waiting keeps its empty list, and this reply answers a later one. The
    // empty list arrives after the upload's success and must not be what the page ends up with, or
    // the new entry would be lost.
    serve(1, {serverEntry("8", "transcribed")});
    cloud.on(kUploadRoute, ScriptedReply::success());
    ASSERT_TRUE(click(".retry") && prints("收到上传成功通知"));
    cloud.release();
    EXPECT_TRUE(shows("transcribed") && holds("byId('queue').hidden"));
}

TEST_F(HistoryPage, AnEntryOfALaterPageStaysUsableAfterARefresh)
{
    serve(1, {serverEntry("7")}, true);
    serve(2, {serverEntry("8", "older")});
    Json detail = serverEntry("8", "older");
    detail["summary"] = "only in the detail";
    cloud.on("GET /qasr/long_audio/8", ScriptedReply::success(encodeJson(detail)));
    cloud.on("POST /qasr/long_audio/ai/8", ScriptedReply::refusal(9, "no model"));
    open();
    ASSERT_TRUE(click("#more") && shows("older") && holds("byId('more').hidden"));
    // The second row is entry 8 of page 2. Its summary was put into the detail alone, so seeing it
    // proves that the detail was fetched.
    ASSERT_TRUE(click(".row + .row .open") && shows("only in the detail"));

    watch("updateDetailData");
    clock.advance(800ms);
    EXPECT_EQ(nextCall()[0]["summary"], "only in the detail") << "the list's entry must not replace it";

    // After the refresh the list is page 1 alone, which lacks entry 8 while its detail is still
    // open. The refusal "no model" is scripted for 8, so seeing it proves that the entry can still
    // be acted on.
    post("refreshData", {});
    ASSERT_TRUE(waitUntil([this] { return coordinator->bridge().server().currentPage() == 1; }));
    ASSERT_TRUE(click("#ai") && shows("no model"));
    // No reply is scripted for this deletion, which ends in 404. The detail has to stay open, as
    // the click on #back needs it.
    ASSERT_TRUE(click("#delete") && click("#confirm") && shows("删除失败: 删除失败，状态码: 404"));
    ASSERT_TRUE(click("#back") && returnsToTheList());
    postAbout("navigateToDetail", "unknown");
    EXPECT_TRUE(shows("找不到这条录音"));
}

TEST_F(HistoryPage, ALocalSessionIsDeletedWhateverTheServerSays)
{
    LongRecordingSession known = sessionWithAudio("known", Status::uploadFailed, 3);
    // One session is known to the server and the other is not. Deleting 7 there ends in 404, yet
    // both rows must go, and the session without a server id must cause no request, hence the
    // single DELETE.
    known.serverId = "7";
    manager->addUploadedSession(known);
    manager->addUploadedSession(sessionWithAudio("new", Status::uploadFailed, 3));
    open();
    for (const char* left : {"1", "0"}) {
        ASSERT_TRUE(shows("hello") && click("#queue .delete") && click("#confirm"));
        ASSERT_TRUE(holds(QString("byId('queue-container').children.length == ") + left));
    }
    EXPECT_THAT(cloud.requests("DELETE /qasr/long_audio/7"), SizeIs(1));
    EXPECT_FALSE(QFile::exists(known.audioFilePath));
    // The queue is empty by now, so this text is that of the server's own entry 7, which the
    // failed deletion leaves in the list.
    EXPECT_TRUE(shows("hello"));
}

TEST_F(HistoryPage, ADeletionIsSentOnceUntilTheServerHasAnswered)
{
    constexpr auto kDeletion = "DELETE /qasr/long_audio/7";
    cloud.on(kDeletion, ScriptedReply{.status = 404}.held());
    open();
    ASSERT_TRUE(shows("hello"));
    postAbout("deleteSession", "7");
    cloud.waitForRequest(kDeletion);
    // The first request is still unanswered, so this one must send nothing. post() has waited
    // until the message was recognised, so it is not merely late.
    postAbout("deleteSession", "7");

    cloud.release();
    ASSERT_TRUE(waitUntil([this] { return log.text().contains("服务器记录删除失败"); }));
    cloud.on(kDeletion, ScriptedReply::success());
    // A failure must end the block, so this third message is sent. That makes two requests, for
    // the first and the third; one for the second would make three.
    postAbout("deleteSession", "7");
    cloud.waitForRequest(kDeletion, 1);
    ASSERT_TRUE(waitUntil([this] { return !coordinator->bridge().server().find("7"); }));
    EXPECT_THAT(cloud.requests(kDeletion), SizeIs(2));
}

TEST_F(HistoryPage, OnlyAFileThatWasStoredIsReportedAsTaken)
{
    open();
    watch("onUploadComplete");
    // Gives the reported error, or "taken" if the report has none. The size of 1 does not fit the
    // three bytes of "ABC", and the name carries directories; neither may stop or misplace the
    // file.
    const auto upload = [this](const QString& data) {
        post("uploadAudioFile", {{"fileName", "../a.b/c.wav"}, {"fileSize", 1}, {"fileData", data}});
        return nextCall()[0].value("error", QString("taken"));
    };
    post("uploadAudioFile", 7);
    EXPECT_EQ(nextCall()[0]["error"], "文件参数不完整");
    // "QUJD" is base64 for "ABC". The three texts are damaged by a line break and an incomplete
    // last group, by missing padding ("QUI=" would be "AB") and by a character outside the
    // alphabet. Keeping the readable part would store a broken recording.
    for (const char* data : {"QUJD\nQUJ", "QUI", "QU你="})
        EXPECT_EQ(upload(data), "文件数据解析失败") << data;
    const QString recordings = documentsDirectory() + "/long_audio";
    ASSERT_TRUE(QDir(recordings).removeRecursively());
    // A plain file in the directory's place makes saving fail. It is removed again so that the
    // last upload can create the directory.
    writeHomeFile(recordings, "");
    EXPECT_THAT(upload("QUJD"), HasText("文件保存失败: "));
    ASSERT_TRUE(QFile::remove(recordings));
    // None of the failures above may leave a session behind.
    EXPECT_THAT(manager->recordingSessions(), IsEmpty());

    EXPECT_EQ(upload("data:audio/wav;base64,QUJD"), "taken");
    const QFileInfo file(manager->recordingSessions().at(0).audioFilePath);
    // The directories in "../a.b/c.wav" leave no trace: the file lies directly in the recordings
    // directory, and its suffix comes from the last part of the name, not from "a.b".
    EXPECT_EQ(file.path() + ' ' + file.suffix(), recordings + " wav");
    EXPECT_EQ(contentOf(file.filePath()), "ABC");
    EXPECT_TRUE(isPrivate(file.filePath()));
}

TEST_F(HistoryPage, APickedFileOutlastsARestartBeforeItsUploadSucceeds)
{
    // A temporary directory of its own can be deleted later without taking the rest of the home
    // directory along.
    const QString temporary = QDir::home().filePath("temporary");
    ASSERT_TRUE(QDir().mkpath(temporary));
    qputenv("TMPDIR", temporary.toUtf8());
    cloud.on(kUploadRoute, ScriptedReply{R"({"error": "down"})", 500});
    open();
    watch("onUploadComplete");
    post("uploadAudioFile", {{"fileName", "talk.wav"}, {"fileSize", 3}, {"fileData", "QUJD"}});
    EXPECT_FALSE(nextCall()[0].contains("error"));
    ASSERT_TRUE(
        waitUntil([this] { return manager->recordingSessions().at(0).status == Status::uploadFailed; }));

    // The coordinator was built on the manager and the service, so it goes before launch() starts
    // over.
    coordinator.reset();
    ASSERT_TRUE(QDir(temporary).removeRecursively()); // as a reboot does
    launch();
    ASSERT_THAT(manager->recordingSessions(), SizeIs(1));
    EXPECT_EQ(contentOf(manager->recordingSessions().at(0).audioFilePath), "ABC");
}

TEST_F(HistoryPage, ThePlaceholdersGiveTheirFixedResults)
{
    LongRecordingSession session = sessionWithAudio("a", Status::completed);
    // Nineteen digits and an emoji with a skin tone are 20 characters to a reader but 23 UTF-16
    // units. The summary expected below quotes all 20; a cut after 20 units would split the emoji.
    session.recognizedText = "0123456789012345678👍🏽 and more";
    manager->addUploadedSession(session);
    open();
    ASSERT_TRUE(shows("hello"));

    watch("alert = onSummaryGenerated = onAIProcessComplete = showDetailView = showListView");
    // An unknown id causes no call, so the first one recorded is already that of extractTodos.
    postAbout("extractKeywords", "unknown");
    postAbout("extractTodos", "7");
    EXPECT_EQ(nextCall()[0], "提取的待办事项：\n1. 完成项目报告\n2. 安排团队会议\n3. 审核设计方案");
    postAbout("extractKeywords", "a");
    EXPECT_EQ(nextCall()[0], "提取的关键词：\n录音, 会议, 重要, 任务, 项目");
    postAbout("viewTranscript", "7");
    EXPECT_EQ(nextCall()[0].size(), 6);
    // The local "a" is answered and the server's "7" is not: a call for "7" would have come first.
    postAbout("showDetail", "7");
    postAbout("showDetail", "a");
    EXPECT_EQ(nextCall()[0]["id"], "a");
    post("goBack", {});
    EXPECT_EQ(nextCall(), Json::array());

    // The four are posted together to compare their timing. The error for "unknown" comes first
    // although it was asked for last, while the results for "a" and "7" wait for the clock.
    // Summarising "7" adds no call ahead of them.
    postAbout("generateSummary", "7");
    postAbout("generateSummary", "a");
    postAbout("processWithAI", "7");
    postAbout("processWithAI", "unknown");
    EXPECT_EQ(nextCall()[0]["error"], "没有找到可处理的文本");
    clock.advance(2s);
    EXPECT_EQ(nextCall()[1], "这是一段关于0123456789012345678👍🏽...的录音内容总结。");
    EXPECT_EQ(nextCall()[0]["data"]["summary"], "这是AI生成的摘要内容");

    for (const auto& [name, message] : {std::pair{"viewMindMap", "脑图功能即将推出"},
                                        {"viewTodoList", "待办事项提取功能即将推出"},
                                        {"viewAISummary", "AI总结功能即将推出"},
                                        {"generateMindMap", "思维导图功能即将推出，敬请期待！"}}) {
        // watch() has replaced the page's alert, so these texts have to be shown by the window
        // instead.
        postAbout(name, "7");
        EXPECT_TRUE(user->sees(message));
    }
}

TEST_F(HistoryPage, APageThatIsNeverReadyIsProbedFiveTimesAndThenGivenAFunction)
{
    open();
    ASSERT_TRUE(shows("hello"));
    clock.advance(1500ms);
    // Lets three pushes finish while the function still exists, so that the probes counted below
    // start from zero.
    ASSERT_TRUE(waitUntil([this] { return log.text().count("成功发送数据到 Web") == 3; }));
    evaluate("delete window.updateHistoryData");

    postAbout("reprocessSession", "7");
    // Each probe is awaited before the clock moves on, since the next is due 500 ms later: five
    // probes take up 2.5 s.
    for (int probes = 1; probes <= 5; ++probes) {
        ASSERT_TRUE(waitUntil([&] { return log.text().count("函数未就绪") == probes; }));
        clock.advance(500ms);
    }
    // Giving up is reported not after the fifth probe but on the next message, which is why the
    // same one is posted again.
    EXPECT_THAT(log.text(), Not(HasText("达到最大重试次数")));
    postAbout("reprocessSession", "7");
    EXPECT_TRUE(prints("达到最大重试次数"));
    post("refreshData", {});
    EXPECT_TRUE(shows("已加载 1 条录音记录"));
}

TEST_F(HistoryPage, TheFallbackDrawsABarePage)
{
    // 95 entries at ten a page make ten pages. A text of 51 letters is one over the limit and is
    // cut to 50 and three dots.
    std::vector<Json> entries(95, serverEntry("7", QString(51, 'x')));
    entries[8] = serverEntry(kHostile, kHostile);
    entries[9] = serverEntry("empty", "");
    serve(1, entries);
    open(HistoryPages::find(":/test"));
    ASSERT_TRUE(shows("已完成录音 (95条)") && shows(QString(50, 'x') + "...") && shows("(无文本)"));
    EXPECT_EQ(evaluate("document.images.length"), "0");

    // nth-of-type counts siblings by tag and not by class, so 10 is not the entry's own position:
    // the row found is that of entries[8], as the copied text proves.
    const QString row = ".injected-session:nth-of-type(10) ";
    ASSERT_TRUE(click(row + ".injected-menu-btn") && shows("复制文本"));
    EXPECT_EQ(evaluate("document.querySelector('" + row + ".injected-dropdown').offsetParent.className"),
              "injected-actions");
    ASSERT_TRUE(click(row + ".injected-dropdown-item") && copies(kHostile));
    ASSERT_TRUE(click(row + ".injected-menu-btn") && click(row + ".injected-dropdown-destructive"));
    ASSERT_TRUE(click("#injectedDeleteBtn") && user->sees("删除失败: 删除失败，状态码: 404"));
    ASSERT_TRUE(user->click("OK"));

    // Five numbers surround the current page and shift at the ends: page 5 gets 3 to 7, page 10
    // gets 6 to 10. The first and last page are added behind dots when they are not among the
    // five.
    for (const auto& [page, bar] : {std::pair{1, "上一页 1 2 3 4 5 ... 10 下一页"},
                                    {5, "上一页 1 ... 3 4 5 6 7 ... 10 下一页"},
                                    {10, "上一页 1 ... 6 7 8 9 10 下一页"}}) {
        EXPECT_EQ(
            evaluate(
                QString("changePage(%1), document.querySelector('.injected-pagination').innerText").arg(page))
                .simplified(),
            bar);
    }
    EXPECT_THAT(log.text(), HasText("[JS Console] [WebView注入] 切换到第 5 页"));
}

} // namespace
} // namespace norvi
