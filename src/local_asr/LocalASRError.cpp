/*
 * Builds the errors of local recognition: a fixed text for each code, followed by the caller's
 * detail, all under one domain.
 */
#include "local_asr/LocalASRError.h"

namespace norvi {

namespace {

QString describe(LocalASRError code)
{
    switch (code) {
    case LocalASRError::audioPreprocessingFailed: return "音频预处理失败: ";
    case LocalASRError::inferenceFailed: return "模型推理失败: ";
    // Ends without a colon, as it reads as a whole without any detail.
    case LocalASRError::modelNotAvailable: return "本地识别模型不可用，请检查模型路径设置";
    case LocalASRError::unknownError: break;
    }
    return "未知错误: ";
}

} // namespace

Error localASRError(LocalASRError code, const QString& detail)
{
    return Error::make(kLocalASRErrorDomain, code, describe(code) + detail);
}

} // namespace norvi
