/*
 * Checks when the local speech model and its heavy libraries are loaded at launch, and what the
 * recognize command prints with and without a model. Log lines mark the end of a preload, and the
 * process's memory map then shows which libraries came in. Tests that need a model call
 * tones::installModel before they start the program.
 */
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Program.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

#include <QDir>

namespace norvi {
namespace {

// Looks at the memory map of the norvi process, so the answer holds for the moment of the call.
// Call it after the log line that ends the preload, or a library may still be on its way.
bool hasLoaded(Program& program, const char* library)
{
    return contentOf(QString("/proc/%1/maps").arg(processRunning(program, "norvi"))).contains(library);
}

TEST(Preload, WithoutAModelNeitherHeavyLibraryIsLoaded)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(norvi.waitForOutput("模型文件不可用，跳过预加载"));
    // A library that must be there proves that the map was read. An empty map would pass the two
    // checks below.
    ASSERT_TRUE(hasLoaded(norvi, "libQt6Core"));
    EXPECT_FALSE(hasLoaded(norvi, "libonnxruntime"));
    EXPECT_FALSE(hasLoaded(norvi, "libavcodec"));
}

TEST(Preload, AFirstLaunchWithoutAModelSaysWhereItLookedAndThatItFoundNothing)
{
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(norvi.waitForOutput("模型文件不可用，跳过预加载"));
    const QString output = norvi.output();
    const auto at = [&output](const QString& line) { return output.indexOf(line); };
    const QString root = QDir::homePath() + "/.local/share/lumora/models";
    EXPECT_THAT(output, testing::AllOf(HasText("[LocalASR] 使用默认模型路径: " + root + '/'),
                                       HasText("[ModelPath] 模型根目录: " + root),
                                       HasText("[ModelPath] ❌ 缺少模型文件:")));
    // The missing files have to be named before the preload is given up, so that the log gives the
    // reason first.
    EXPECT_LT(at("[ModelPath] ❌ 缺少模型文件:"), at("模型文件不可用，跳过预加载"));
    EXPECT_TRUE(QDir(root).exists());
    EXPECT_EQ(norvi.terminate(), 0);
}

TEST(Preload, AnInstalledModelIsLoadedAtLaunch)
{
    tones::installModel();
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(norvi.waitForOutput("模型预加载完成"));
    EXPECT_TRUE(hasLoaded(norvi, "libonnxruntime"));
    EXPECT_EQ(norvi.terminate(), 0);
}

TEST(Preload, ItIsSkippedWhenTheCloudIsChosen)
{
    // The switch for local recognition is stored as the text "false", unlike the JSON boolean
    // beside it.
    writeHomeFile(".config/lumora/settings.json",
                  R"({"/lumora/local_asr/enabled": "false", "OnboardingCompleted": true})");
    Program norvi(programPath("norvi"));
    ASSERT_TRUE(desktop::waitForWindow("Norvi"));
    ASSERT_EQ(norvi.terminate(), 0);
    // Read after the exit, so a preload that began late would be seen as well.
    EXPECT_FALSE(norvi.output().contains("[LocalASR]"));
}

TEST(RecognizeCommand, PrintsTheTextOrWhyThereIsNone)
{
    const QStringList arguments{"recognize", sourcePath("tests/data/high-low-middle.mp3")};
    Program withoutModel(programPath("norvi-dev"), arguments);
    EXPECT_EQ(withoutModel.wait(), 1);
    EXPECT_THAT(withoutModel.output(), HasText("本地识别模型不可用"));

    // Installed only now, since the run above has to find no model. The same arguments then give
    // exit code 0 and the text.
    tones::installModel();
    Program withModel(programPath("norvi-dev"), arguments);
    EXPECT_EQ(withModel.wait(), 0);
    EXPECT_THAT(withModel.output(), HasText("high low middle\n"));
}

} // namespace
} // namespace norvi
