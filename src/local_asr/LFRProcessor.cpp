/*
 * Turns a matrix of frames into fewer, wider rows. process() divides the neighbours between left
 * and right, spliceFeatures() wraps the input in a view without copying it, and applyLFR() walks
 * the view in steps of lfrN, where appendRow() builds each row it keeps. The view refers to the
 * caller's matrix, which has to outlive it.
 */
#include "local_asr/LFRProcessor.h"

#include "util/Logger.h"

#include <algorithm>

namespace norvi {

namespace {

QString shapeOf(const SplicedFeatures& spliced)
{
    return QString("[%1, %2]").arg(spliced.frames.frameCount()).arg(spliced.width());
}

} // namespace

void SplicedFeatures::appendRow(size_t index, std::vector<float>& values) const
{
    // Needs at least one frame, as the unsigned subtraction wraps around at zero. applyLFR() keeps
    // to this: without frames its loop makes no call.
    const size_t last = frames.frameCount() - 1;
    // Away from the ends, the frames of a row already lie one after another, and so go in with one copy.
    if (index >= leftContext && index + rightContext <= last) {
        const auto first = frames.values.begin() + ptrdiff_t((index - leftContext) * frames.width);
        values.insert(values.end(), first, first + ptrdiff_t(width()));
        return;
    }
    for (size_t offset = 0; offset <= leftContext + rightContext; ++offset) {
        // Clamps with leftContext added, so that no unsigned value drops below zero. For index 0,
        // contexts of 3 and last 9, the sums 0 to 6 become 3, 3, 3, 3, 4, 5, 6, which are frames
        // 0, 0, 0, 0, 1, 2, 3.
        const auto frame =
            frames.frame(std::clamp(index + offset, leftContext, leftContext + last) - leftContext);
        values.insert(values.end(), frame.begin(), frame.end());
    }
}

FeatureMatrix LFRProcessor::process(const FeatureMatrix& frames) const
{
    // 7 gives 3 on either side; an even 6 gives 2 on the left and 3 on the right.
    const size_t leftContext = (lfrM - 1) / 2;
    return applyLFR(spliceFeatures(frames, leftContext, lfrM - 1 - leftContext));
}

SplicedFeatures LFRProcessor::spliceFeatures(const FeatureMatrix& frames, size_t leftContext,
                                             size_t rightContext)
{
    Logger::info("[LFR] 开始特征拼接");
    Logger::info("[LFR]   - 输入: " + frames.shape());
    Logger::info(QString("[LFR]   - 上下文: 左%1 + 当前 + 右%2 = %3帧")
                     .arg(leftContext)
                     .arg(rightContext)
                     .arg(leftContext + 1 + rightContext));
    const SplicedFeatures spliced{frames, leftContext, rightContext};
    Logger::info("[LFR] ✅ 拼接完成: " + shapeOf(spliced));
    return spliced;
}

FeatureMatrix LFRProcessor::applyLFR(const SplicedFeatures& spliced) const
{
    Logger::info("[LFR] 开始 LFR 降采样");
    Logger::info("[LFR]   - 输入: " + shapeOf(spliced));
    Logger::info(QString("[LFR]   - LFR 参数: m=%1, n=%2").arg(lfrM).arg(lfrN));

    const size_t rowCount = spliced.frames.frameCount();
    FeatureMatrix kept{spliced.width()};
    // Rounded up, since row 0 is always kept: 100 frames at lfrN 6 give 105 / 6 = 17 rows, from 0
    // to 96.
    kept.values.reserve((rowCount + lfrN - 1) / lfrN * kept.width);
    for (size_t row = 0; row < rowCount; row += lfrN)
        spliced.appendRow(row, kept.values);

    Logger::info("[LFR] ✅ 降采样完成: " + kept.shape());
    Logger::info(QString("[LFR]   - 帧数从 %1 降至 %2").arg(rowCount).arg(kept.frameCount()));
    return kept;
}

} // namespace norvi
