/*
 * Downloads a model from a scripted server on this machine into its install folder and checks the
 * files, the progress and the stored model path. The fixture points each file of the first
 * catalogue entry at that server, which serves the small test model by default; a test then
 * replaces single replies or edits the model before it starts. Files are fetched one after the
 * other, the model file first, then the tokens, then the statistics, and several expectations rest
 * on that order. Time comes from a fake clock, so limits of minutes are reached by moving it.
 */
#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelDownloadManager.h"
#include "local_asr/ModelPathManager.h"
#include "support/FakeClock.h"
#include "support/ScriptedHttpServer.h"
#include "support/Testing.h"
#include "support/ToneModel.h"
#include "util/Files.h"
#include "util/UrlLoadingError.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpSocket>

namespace norvi {
namespace {

using namespace testing;
using Delivery = ScriptedReply::Delivery;

class ModelDownload : public Test {
protected:
    ModelDownload()
    {
        // Changes this fixture's own model and not the catalogue, so a test can go on to edit
        // names, addresses and the folder.
        for (ModelFile& file : model.files) {
            file.url = server.url('/' + file.name).toString();
            server.on("GET /" + file.name.toUtf8(), {contentOf(tones::modelFile(file.name))});
        }
    }

    Awaited<QString> start()
    {
        const Awaited<QString> outcome;
        downloads.downloadModel(
            model, [this](double value) { progress.push_back(value); }, outcome.completion());
        return outcome;
    }

    // Hidden files are listed too, so a partial file left under a dotted name would show up in the
    // exact comparisons. The names come sorted.
    QStringList installedFiles() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    FakeClock clock;
    Settings settings;
    ScriptedHttpServer server;
    AvailableModelsManager catalogue;
    AvailableModel model = catalogue.getAvailableModels().at(0);
    const QString folder = model.resolvedInstallPath();
    ModelDownloadManager downloads{settings, clock};
    std::vector<double> progress;
};

TEST_F(ModelDownload, ADownloadedModelRecognisesSpeech)
{
    server.on("GET /am.mvn", ScriptedReply::redirect(302, server.url("/moved")));
    server.on("GET /moved", {contentOf(tones::modelFile("am.mvn"))});
    // A file from before must be replaced: with this text as its table the recognition at the end
    // could not work.
    ASSERT_TRUE(writePrivateFile(folder + "/tokens.json", "old"));

    EXPECT_EQ(start().get(), folder);
    EXPECT_TRUE(model.isInstalled());
    EXPECT_EQ(settings.get(kLocalModelPath), folder + "/model_quant.onnx");
    // Each of the three files is worth a third, so the total passes 1/3 and 2/3 as files end.
    // Values in between depend on how the bytes arrive and are left open.
    EXPECT_THAT(progress, IsSupersetOf({1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_TRUE(std::ranges::is_sorted(progress));

    const ModelPathManager paths(catalogue, settings);
    LocalASRService service(settings, paths);
    const Awaited<QString> text;
    service.recognizeAudio(tones::audioFile("high middle"), text.completion());
    EXPECT_EQ(text.get(), "high middle");
}

TEST_F(ModelDownload, AnErrorPageOrACutTransferLeavesTheOldFile)
{
    ASSERT_TRUE(writePrivateFile(folder + "/tokens.json", "old"));
    // Status 304 is no error in HTTP, but it brings no content to install. The cut reply delivers
    // part of its 9000 bytes, which must not take the place of the old file.
    const std::pair<ScriptedReply, const char*> cases[]{
        {{"<html>", 404}, "下载失败: HTTP 404"},
        {{"", 304}, "下载失败: HTTP 304"},
        {ScriptedReply{QByteArray(9000, 'x')}.delivered(Delivery::cut),
         "下载失败: The network connection was lost."},
    };
    for (const auto& [reply, description] : cases) {
        server.on("GET /tokens.json", reply);
        const Result<QString> outcome = start().get();
        ASSERT_FALSE(outcome) << description;
        EXPECT_EQ(outcome.error(),
                  Error::make(kModelDownloadErrorDomain, ModelDownloadError::downloadFailed, description));
        EXPECT_EQ(contentOf(folder + "/tokens.json"), "old");
        // The model file came before the failure and stays; the statistics would have come after
        // it and were not fetched. No partial file remains.
        EXPECT_THAT(installedFiles(), ElementsAre("model_quant.onnx", "tokens.json"));
        // The path is stored only once the whole download has succeeded.
        EXPECT_FALSE(settings.stored(kLocalModelPath));
    }
}

TEST_F(ModelDownload, ItSucceedsOnlyWithAModelFileInTheFolder)
{
    settings.set(kLocalModelPath, "/elsewhere/model.onnx");
    // Takes out the model file, so the other two arrive but there is nothing to recognise with.
    // They stay in the folder, and the stored path is not touched.
    model.files.erase(model.files.begin());
    const Result<QString> outcome = start().get();
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().description, "下载失败: 没有可用的模型文件");
    EXPECT_THAT(installedFiles(), ElementsAre("am.mvn", "tokens.json"));
    EXPECT_EQ(settings.get(kLocalModelPath), "/elsewhere/model.onnx");

    model.files.clear();
    // With no files to fetch, a model already in the folder is enough. It is found by its name, as
    // an empty one will do.
    ASSERT_TRUE(writePrivateFile(folder + "/encoder.onnx", ""));
    EXPECT_EQ(start().get(), folder);
    EXPECT_EQ(settings.get(kLocalModelPath), folder + "/encoder.onnx");
}

TEST_F(ModelDownload, ABadAddressNameOrFolderFailsAtOnce)
{
    // Tells a failure given within the call from one that comes later: an outcome still open is
    // reported as "started" and fails the comparison.
    const auto description = [this] {
        const Awaited<QString> outcome = start();
        return outcome.isDone() ? outcome.get().error().description : "started";
    };
    // Each step leaves the earlier mistakes in place, so the messages also show the order of the
    // checks: the folder first, then the address, then the name.
    model.files[0].name = "../escaped";
    EXPECT_THAT(description(), HasText("not a plain file name"));
    model.files[0].url = "file:///etc/passwd";
    EXPECT_EQ(description(), "无效的下载地址: file:///etc/passwd");
    model.installPath = writeHomeFile("file", "") + "/folder";
    EXPECT_THAT(description(), HasText("Cannot create the folder"));
}

TEST_F(ModelDownload, ASecondOneIsRefusedAndCanFollowTheFirst)
{
    server.on("GET /tokens.json", ScriptedReply{"[]"}.held());
    downloads.downloadModel(model);
    // Once this request is in, the first file is complete and the second is held, which fixes the
    // progress at exactly 1/3.
    server.waitForRequest("GET /tokens.json");

    const QSignalSpy finished(&downloads, &ModelDownloadManager::finished);
    EXPECT_EQ(start().get().error().description, "已有下载任务正在进行");
    EXPECT_EQ(downloads.progress(), 1.0 / 3);

    server.release();
    ASSERT_TRUE(waitUntil([this] { return !downloads.isDownloading(); }));
    // The refused download emitted no signal of its own; the single one belongs to the first.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_THAT(installedFiles(), SizeIs(3));
}

TEST_F(ModelDownload, ProgressIsThinnedAndFiveSilentMinutesEndTheTransfer)
{
    // A bare socket server lets the test send the body one byte at a time, between moves of the
    // clock.
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost));
    model.files = {{"model.onnx", QString("http://127.0.0.1:%1/").arg(slow.serverPort())}};
    const Awaited<QString> outcome = start();
    ASSERT_TRUE(waitUntil([&] { return slow.hasPendingConnections(); }));
    QTcpSocket& connection = *slow.nextPendingConnection();
    ASSERT_TRUE(waitUntil([&] { return connection.bytesAvailable() > 0; }));
    connection.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");

    QSignalSpy arrivals(downloads.findChild<QNetworkReply*>(), &QNetworkReply::readyRead);
    // Each byte is a tenth of the file, and progress is passed on at most every 100 ms. The bytes
    // arrive at 0, 50, 99 and 100 ms, so 0.1 is told, 0.2 and 0.3 are held back and 0.4 is told.
    // The last comes 299 s later, just inside the limit, and gives 0.5.
    for (const Duration pause : std::initializer_list<Duration>{0ms, 50ms, 49ms, 1ms, 299s}) {
        clock.advance(pause);
        connection.write("x");
        // The byte must have reached the download before the clock moves again, or it would be
        // counted at a later time.
        ASSERT_TRUE(arrivals.wait(20000));
    }
    EXPECT_THAT(progress, ElementsAre(0.1, 0.4, 0.5));

    // The limit runs from the last byte, not from the start: 299 s of silence passed, and only a
    // full 300 s after the fifth byte end the transfer.
    clock.advance(300s);
    EXPECT_EQ(outcome.get().error(), urlLoadingError(UrlLoadingCode::timedOut));
    EXPECT_THAT(installedFiles(), IsEmpty());
}

} // namespace
} // namespace norvi
