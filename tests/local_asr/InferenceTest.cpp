/*
 * Runs the inference engine on small test models and the token decoder on tables that the tests
 * write. The engine tests either send all-zero features through a loaded model or hand a made-up
 * output straight to the step that turns scores into token numbers, which needs no model. The
 * decoder tests load a table first and then turn numbers into text with it.
 */
#include "local_asr/ONNXInferenceEngine.h"
#include "local_asr/TokenDecoder.h"
#include "support/Testing.h"
#include "support/ToneModel.h"

namespace norvi {
namespace {

using namespace testing;

Result<std::vector<qint64>> run(const QString& model, size_t frameCount, size_t width = 560)
{
    ONNXInferenceEngine engine;
    EXPECT_TRUE(engine.loadModel(tones::modelFile(model)));
    return engine.runInference({width, std::vector<float>(frameCount * width)});
}

template <typename T>
std::vector<qint64> idsOf(std::vector<int64_t> shape, const std::vector<T>& elements)
{
    return ONNXInferenceEngine::extractTokenIDs({{"output", std::move(shape), std::span(elements)}});
}

TEST(Inference, EveryDeclaredInputIsBoundAndTheLargestOutputIsTaken)
{
    EXPECT_THAT(run("echo.onnx", 9).value(), ElementsAre(1, 9, 0, 0));
}

TEST(Inference, ARunThatFailsSaysWhy)
{
    EXPECT_EQ(ONNXInferenceEngine().runInference({}).error().description, "ONNX 会话未初始化");
    EXPECT_EQ(run("mute.onnx", 1).error().description, "ONNX 推理失败: 无效的输出");
    EXPECT_TRUE(run("model_quant.onnx", 1, 80)
                    .error()
                    .is(kONNXInferenceErrorDomain, ONNXInferenceError::inferenceFailed));
}

TEST(Inference, ScoresAreDecodedGreedilyAndIntegersPassAsTheyAre)
{
    // The best columns of the six rows are 1, 1, 0, 1, 2, 2, since the first of equal scores wins
    // in the second and third. Repeats merge and 0 is dropped, but it still parts the ones on
    // either side, which leaves 1, 1, 2.
    const std::vector<float> scores{0,      1, 0, /**/ 0, 2, 2, /**/ 1, 1, 0,
                                    /**/ 0, 1, 0, /**/ 0, 0, 1, /**/ 0, 0, 1};
    EXPECT_THAT(idsOf({1, 6, 3}, scores), ElementsAre(1, 1, 2));
    // Of a batch of two, only the first three rows count: 1, 1, 0 gives 1.
    EXPECT_THAT(idsOf({2, 3, 3}, scores), ElementsAre(1));
    EXPECT_THAT(idsOf({6, 3}, scores), IsEmpty());
    EXPECT_THAT(idsOf<float>({0, 6, 3}, {}), IsEmpty());
    EXPECT_THAT(idsOf<qint64>({3}, {5, 5, 0}), ElementsAre(5, 5, 0));
}

TEST(Tokens, EachLayoutGivesTheSameTable)
{
    // In the last layout "vocab" is itself a token, because its value is a number and not a table.
    // Number 99 is in none of them and is skipped.
    for (const char* layout : {R"(["<blank>", "▁hello", "▁world", "!"])",
                               R"({"size": 4, "vocab": {"!": 3, "▁hello": 1, "▁world": 2}})",
                               R"({"vocab": 0, "!": 3, "▁hello": 1, "▁world": 2})"}) {
        TokenDecoder decoder;
        ASSERT_TRUE(decoder.loadTokens(writeHomeFile("tokens.json", layout))) << layout;
        EXPECT_EQ(decoder.decode({1, 99, 2, 3}), "hello world!");
    }
}

TEST(Tokens, SpecialTokensVanishAndWordMarksBecomeBlanks)
{
    TokenDecoder decoder;
    ASSERT_TRUE(decoder.loadTokens(
        writeHomeFile("tokens.json", R"(["<|zh|>", "<space>", "a▁b", "▁", "<", "▁c▁d"])")));
    // "<space>" gives a blank, a mark at the front of a token gives one too, and a mark further in
    // is dropped after a leading one but kept in "a▁b". Blanks at both ends are trimmed.
    EXPECT_EQ(decoder.decode({0, 1, 2, 1, 4, 3, 2, 5, 1}), "a▁b < a▁b cd");
}

TEST(Tokens, ADamagedFileGivesItsErrorAndLeavesTheTable)
{
    TokenDecoder decoder;
    ASSERT_TRUE(decoder.loadTokens(writeHomeFile("tokens.json", R"(["kept"])")));
    for (const auto& [content, code] :
         {std::pair{R"(["a", "b)", TokenDecoderError::loadFailed},
          {R"("a")", TokenDecoderError::loadFailed},
          {R"(["a", 1])", TokenDecoderError::invalidTokensFile},
          {R"({"a": 0, "vocab": ["b"]})", TokenDecoderError::unsupportedFormat}}) {
        const Result<> loaded = decoder.loadTokens(writeHomeFile("tokens.json", content));
        EXPECT_TRUE(!loaded && loaded.error().is(kTokenDecoderErrorDomain, code)) << content;
    }
    EXPECT_EQ(decoder.decode({0}), "kept");
}

} // namespace
} // namespace norvi
