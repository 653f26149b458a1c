/*
 * Feeds a feature matrix to an acoustic model and turns one of its outputs into token ids. After a
 * successful loadModel, runInference chains three steps: run builds the inputs and calls the
 * session, chooseOutput picks a tensor, and extractTokenIDs hands its elements to the idsOf
 * overload for their type. An error in a step skips the rest. Running changes no member of the
 * engine, but loading replaces the session, so a load must not overlap a run.
 */
#include "local_asr/ONNXInferenceEngine.h"

#include "util/Logger.h"

#include <algorithm>
#include <array>
#include <utility>

namespace norvi {

namespace {

using Code = ONNXInferenceError;
using TokenIDs = std::vector<qint64>;

// The order is the priority: a model with both "output" and "logits" is read from "logits".
constexpr std::array kPreferredOutputs{"ctc_logits", "logits", "token_ids", "output", "1", "tokens"};
// Dropped from decoded scores only; integer outputs keep their zeros.
constexpr qint64 kBlank = 0;
constexpr size_t kLoggedTokens = 10;

// Tensors from auxiliaryInput point at these constants, so they need static storage; a local
// variable in that function would be gone before the run.
constexpr qint32 kAutomaticLanguage = 0;
constexpr qint32 kTextNormalisation = 1;
constexpr qint32 kUnknownInput = 0;

QString describe(Code code)
{
    // The first two texts end in a colon because fail appends its detail directly to them.
    switch (code) {
    case Code::modelLoadFailed: return "ONNX 模型加载失败: ";
    case Code::inferenceFailed: return "ONNX 推理失败: ";
    case Code::sessionNotInitialized: return "ONNX 会话未初始化";
    case Code::invalidInputName: return "无效的输入名称";
    case Code::invalidOutput: return "无效的输出";
    }
    return {};
}

tl::unexpected<Error> fail(Code code, const QString& detail = {})
{
    return failure(Error::make(kONNXInferenceErrorDomain, code, describe(code) + detail));
}

QString listText(const auto& numbers)
{
    QStringList texts;
    for (const auto number : numbers)
        texts << QString::number(number);
    return '[' + texts.join(", ") + ']';
}

void logNames(const QString& kind, const QStringList& names)
{
    Logger::info(QString("[ONNX] %1数量: %2").arg(kind).arg(names.size()));
    // The name is added after the placeholders are filled, so a "%1" inside a name stays as it is.
    for (qsizetype index = 0; index < names.size(); ++index)
        Logger::info(QString("[ONNX]   %1 %2: ").arg(kind).arg(index + 1) + names[index]);
}

/// The tensor refers to `frameCount`.
Tensor auxiliaryInput(const QString& name, const qint32& frameCount)
{
    // Both lambdas take the value by reference because the span keeps its address. Passed by
    // value, it would leave the tensor pointing at a dead parameter.
    const auto scalar = [&name](const qint32& value) { return Tensor{name, {1}, std::span(&value, 1)}; };
    const auto known = [&](const qint32& value, const char* remark = "") {
        Logger::info(
            QString("[ONNX] 已设置输入 '%1': [1] (值=%2%3)").arg(name, QString::number(value), remark));
        return scalar(value);
    };
    if (name == "speech_lengths")
        return known(frameCount);
    if (name == "language")
        return known(kAutomaticLanguage, ", auto");
    if (name == "textnorm")
        return known(kTextNormalisation);
    // An unknown name still gets a value so that the run can go ahead. If the model expects
    // another type or shape there, the runtime reports the error.
    Logger::warning("[ONNX] 未处理的输入: " + name + "，尝试使用默认值 (int32=0)");
    return scalar(kUnknownInput);
}

void logOutputs(const std::vector<OutputTensor>& outputs)
{
    Logger::info(QString("[ONNX] ✅ 推理完成，输出数量: %1").arg(outputs.size()));
    for (const OutputTensor& output : outputs) {
        Logger::info(QString("[ONNX] 输出 '%1': 形状=%2, 类型=%3")
                         .arg(output.name, listText(output.shape), QString::number(output.elementType)));
    }
}

Result<OutputTensor> chooseOutput(const std::vector<OutputTensor>& outputs)
{
    // The names form the outer loop, so their order decides and not the order of the model's
    // outputs.
    for (const QString name : kPreferredOutputs) {
        if (const auto named = std::ranges::find(outputs, name, &Tensor::name); named != outputs.end()) {
            Logger::info("[ONNX] 找到 logits 输出: " + name);
            return *named;
        }
    }
    // With no known name, the first of the largest outputs is taken. If even that has no elements,
    // all are empty and the choice fails. An output found by name skips this test and may be
    // empty.
    const auto largest = std::ranges::max_element(outputs, {}, &OutputTensor::elementCount);
    if (largest == outputs.end() || largest->elementCount == 0)
        return fail(Code::invalidOutput);
    Logger::info("[ONNX] 使用元素最多的输出作为 logits: " + largest->name);
    return *largest;
}

TokenIDs collapse(TokenIDs best)
{
    const size_t frameCount = best.size();
    // Repeats must go before blanks, since a blank separates two real occurrences of one token: 7
    // 7 0 7 5 becomes 7 0 7 5, then 7 7 5. In the other order the second 7 would be lost.
    best.erase(std::unique(best.begin(), best.end()), best.end());
    std::erase(best, kBlank);
    Logger::info(
        QString("[ONNX]   - CTC 解码后得到 %1 个 tokens (原始: %2)").arg(best.size()).arg(frameCount));
    return best;
}

void logDataSize(size_t bytes)
{
    Logger::info(QString("[ONNX]   - 数据大小: %1 bytes").arg(bytes));
}

TokenIDs idsOf(std::span<const float> scores, const OutputTensor& output)
{
    logDataSize(scores.size_bytes());
    Logger::info("[ONNX]   - 输出是 Float (logits)，需要取 argmax");
    Logger::info(QString("[ONNX]   - Float 元素数量: %1").arg(scores.size()));
    const std::vector<int64_t>& shape = output.shape;
    if (shape.size() == 2)
        Logger::warning("[ONNX]   - 2D Float 输出，需要确认维度含义");
    // Only batch, frames and vocabulary in three dimensions can be decoded; other shapes give no
    // ids, which is not an error.
    if (shape.size() != 3)
        return {};
    Logger::info(QString("[ONNX]   - Logits 形状: batch=%1, seq=%2, vocab=%3")
                     .arg(shape[0])
                     .arg(shape[1])
                     .arg(shape[2]));

    TokenIDs best;
    // Reads the first batch alone. With shape 1, 3, 4, frame 2 covers elements 8 to 11, and a peak
    // at element 9 gives id 1. On a tie the lowest id wins. Empty scores are skipped because there
    // would be no frame to slice.
    for (int64_t index = 0; index < shape[1] && !scores.empty(); ++index) {
        const std::span frame = scores.subspan(index * shape[2], shape[2]);
        best.push_back(std::ranges::max_element(frame) - frame.begin());
    }
    Logger::info(QString("[ONNX]   - Argmax 后得到 %1 个原始 tokens").arg(best.size()));
    return collapse(std::move(best));
}

template <std::integral T>
TokenIDs idsOf(std::span<const T> ids, const OutputTensor&)
{
    // Integers are taken as finished ids, so collapse is not applied and repeats remain.
    logDataSize(ids.size_bytes());
    Logger::info(QString("[ONNX]   - 解析为 Int%1，元素数量: %2").arg(sizeof(T) * 8).arg(ids.size()));
    return {ids.begin(), ids.end()};
}

TokenIDs idsOf(std::monostate, const OutputTensor& output)
{
    Logger::warning(QString("[ONNX]   - 未知数据类型: %1").arg(output.elementType));
    return {};
}

} // namespace

Result<> ONNXInferenceEngine::loadModel(const QString& modelPath)
{
    Logger::info("[ONNX] 开始加载模型: " + modelPath);
    auto session = ONNXSession::open(modelPath);
    if (!session) {
        Logger::error("[ONNX] ❌ 模型加载失败: " + session.error().description);
        return fail(Code::modelLoadFailed, session.error().description);
    }
    // The old session is dropped only here, so a failed load leaves the previous model usable.
    // printModelInfo reads m_session and has to follow.
    m_session = *std::move(session);
    Logger::info("[ONNX] ✅ 模型加载成功");
    printModelInfo();
    return {};
}

Result<TokenIDs> ONNXInferenceEngine::runInference(const FeatureMatrix& audioFeatures) const
{
    if (!m_session)
        return fail(Code::sessionNotInitialized);

    Logger::info("[ONNX] 开始推理，输入特征形状: " + audioFeatures.shape());
    // The chosen output is a copy that shares ownership of its storage, so its elements stay valid
    // after the list of outputs is gone. An empty list of ids counts as success.
    Result<TokenIDs> ids = run(audioFeatures).and_then(chooseOutput).map(extractTokenIDs);
    if (!ids) {
        Logger::error("[ONNX] ❌ 推理失败: " + ids.error().description);
        // Whatever step failed, the caller gets inferenceFailed, with the step's own text as the
        // detail.
        return fail(Code::inferenceFailed, ids.error().description);
    }
    Logger::info("[ONNX] 提取到 token IDs: 1 个序列");
    return ids;
}

TokenIDs ONNXInferenceEngine::extractTokenIDs(const OutputTensor& output)
{
    Logger::info("[ONNX] 从输出 '" + output.name + "' 提取 tokens");
    Logger::info("[ONNX]   - 形状: " + listText(output.shape));
    Logger::info(QString("[ONNX]   - 数据类型: %1").arg(output.elementType));

    // The variant's type selects the overload. Only the span is copied here, and the ids returned
    // are independent of the output.
    TokenIDs ids = std::visit([&output](auto elements) { return idsOf(elements, output); }, output.elements);
    // A view into ids, which must stay unchanged until it is logged. Taking the minimum keeps it
    // within a short list.
    const std::span first = std::span(ids).first(std::min(ids.size(), kLoggedTokens));
    if (ids.empty())
        Logger::warning("[ONNX]   - ⚠️ 没有解析到任何 tokens");
    else
        Logger::info(QString("[ONNX]   - 前 %1 个 tokens: ").arg(first.size()) + listText(first));
    return ids;
}

void ONNXInferenceEngine::printModelInfo() const
{
    Logger::info("[ONNX] ===== 模型信息 =====");
    logNames("输入", m_session->inputNames());
    logNames("输出", m_session->outputNames());
    Logger::info("[ONNX] ===================");
}

Result<std::vector<OutputTensor>> ONNXInferenceEngine::run(const FeatureMatrix& features) const
{
    // Checked before the narrowing below, as the count is passed to the model as an int32.
    if (!std::in_range<qint32>(features.frameCount()))
        return failure(Error::make(kONNXInferenceErrorDomain, Code::inferenceFailed, "too many frames"));
    // The "speech_lengths" tensor points at this variable, so it has to live until the session has
    // run.
    const auto frameCount = qint32(features.frameCount());
    const std::vector<int64_t> shape{1, frameCount, int64_t(features.width)};
    Logger::info("[ONNX] 输入张量形状: " + listText(shape));

    const QStringList names = m_session->inputNames();
    if (names.isEmpty())
        return fail(Code::invalidInputName);
    Logger::info("[ONNX] 模型所需输入: [\"" + names.join("\", \"") + "\"]");

    // The first input gets the features whatever its name is; the rest are filled by name. The
    // values are referred to, not copied.
    std::vector<Tensor> inputs{{names.first(), shape, std::span(features.values)}};
    Logger::info("[ONNX] 已设置输入 '" + names.first() + "': " + listText(shape));
    for (const QString& name : names.sliced(1))
        inputs.push_back(auxiliaryInput(name, frameCount));

    auto outputs = m_session->run(inputs);
    if (outputs)
        logOutputs(*outputs);
    return outputs;
}

} // namespace norvi
