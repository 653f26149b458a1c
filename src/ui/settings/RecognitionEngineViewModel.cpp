/*
 * Switches between local and online recognition by storing the choice and then loading or
 * unloading the local model to match. The view learns of the switch from the settings' change
 * signal.
 */
#include "ui/settings/RecognitionEngineViewModel.h"

#include "local_asr/LocalASRService.h"
#include "util/Logger.h"

namespace norvi {

RecognitionEngineViewModel::RecognitionEngineViewModel(Settings& settings, LocalASRService& localAsr)
    : m_settings(settings)
    , m_localAsr(localAsr)
{
    connect(&settings, &Settings::changed, this, &RecognitionEngineViewModel::changed);
}

void RecognitionEngineViewModel::switchToLocalRecognition()
{
    m_settings.set(kLocalAsrEnabled, true);
    Logger::info("[Settings] 切换到本地识别，开始预加载模型");
    m_localAsr.preloadModel();
}

void RecognitionEngineViewModel::switchToOnlineRecognition()
{
    // Stored before the model goes, so whoever reads the setting during the unloading already
    // finds local recognition off.
    m_settings.set(kLocalAsrEnabled, false);
    Logger::info("[Settings] 切换到在线识别，卸载本地模型");
    m_localAsr.unloadModel();
}

} // namespace norvi
