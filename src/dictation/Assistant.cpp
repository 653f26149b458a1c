#include "dictation/Assistant.h"

#include "dictation/ApplicationLabel.h"
#include "dictation/DictationFeedback.h"
#include "dictation/FailureMessages.h"
#include "dictation/FileRecognition.h"
#include "dictation/SpeechRecorder.h"
#include "textinput/TextInputMgr.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Text.h"

#include <QFileInfo>

namespace norvi {

namespace {

QString excerpt(const QString& text)
{
    return "'" + firstCharacters(text, 50) + "...'";
}

QString resultTemplate(const QString& instruction, const std::optional<QString>& context)
{
    return "【实时识别模式-临时】\n指令: " + instruction + "\n上下文: " + context.value_or("无");
}

} // namespace

void Assistant::Context::set(const Selected& selected)
{
    if (selected) {
        Logger::info("[AssistantMode] 检测到选中文本，进入处理模式");
        Logger::info("[AssistantMode] - context: " + excerpt(*selected));
    } else {
        Logger::info("[AssistantMode] 未检测到选中文本，进入生成模式");
    }
    text.emplace(selected);
    if (waitingAction)
        waitingAction(selected);
}

void Assistant::Context::whenKnown(std::function<void(const Selected&)> action)
{
    if (text)
        action(*text);
    else
        waitingAction = std::move(action);
}

Assistant::Assistant(TextInputMgr& textInput, AIAssistantService& service, const Settings& settings,
                     Workspace& workspace, DictationFeedback& feedback)
    : m_textInput(textInput)
    , m_service(service)
    , m_settings(settings)
    , m_workspace(workspace)
    , m_feedback(feedback)
{
}

void Assistant::begin()
{
    m_context = std::make_shared<Context>();
    m_textInput.getSelectedText(tiedTo(this, [this, context = m_context](const Selected& selected) {
        if (selected)
            return context->set(selected);
        Logger::info("[GetSelectedText] Accessibility API 失败，降级为模拟复制");
        m_textInput.getSelectedTextBySimulatingCopy(
            [context](const Selected& copied) { context->set(copied); });
    }));
}

void Assistant::cleanupAssistantMode()
{
    if (isAssistantMode())
        Logger::info("[AssistantMode] 清理状态");
    m_context.reset();
    m_awaitedAnswer.reset();
}

void Assistant::handleAssistantModeResult(const QString& instruction)
{
    Logger::info("[AssistantMode-Realtime] 处理识别结果: '" + instruction + "'");
    if (!isAssistantMode())
        return Logger::error("[AssistantMode-Realtime] 状态异常，忽略处理");

    if (instruction.isEmpty()) {
        m_feedback.showToast(kEmptyResultMessage);
        return finish();
    }
    Logger::info("[AssistantMode-Realtime] 临时方案：直接输出识别文本");
    Logger::info("[AssistantMode-Realtime] - 识别指令: '" + instruction + "'");
    m_context->whenKnown(tiedTo(this, [this, instruction](const Selected& selected) {
        if (selected)
            Logger::info("[AssistantMode-Realtime] - 选中文本: " + excerpt(*selected));
        type(resultTemplate(instruction, selected));
    }));
    finish();
}

void Assistant::processRecording(const QString& path)
{
    if (!isAssistantMode())
        return;
    emit m_feedback.recognizingStarted();
    Logger::info("[AssistantMode] 处理录音文件: " + QFileInfo(path).fileName());
    const Result<SpeechFile> file = SpeechFile::read(path);
    if (!file) {
        Logger::error("[AssistantMode] 读取音频文件数据失败: " + file.error().toString());
        return finish();
    }
    m_awaitedAnswer = std::make_unique<QObject>();
    m_context->whenKnown(tiedTo(m_awaitedAnswer.get(),
                                [this, file = *file](const Selected& selected) { upload(file, selected); }));
}

void Assistant::upload(const SpeechFile& file, const Selected& sourceText)
{
    const ApplicationLabel application = ApplicationLabel::ofFrontmost(m_workspace);
    m_service.processWithAudioInstruction(
        {.fileType = file.fileType,
         .appID = application.id,
         .appName = application.name,
         .outLanguage = uploadedOutputLanguage(m_settings),
         .overOver = m_settings.get(kOverOverEnabled),
         .sourceText = sourceText,
         .audioData = file.audioData},
        tiedTo(m_awaitedAnswer.get(), [this](const auto& reply) { handleAssistantAudioResult(reply); }));
}

void Assistant::handleAssistantAudioResult(const Result<RecognizeAudioAssistantResponse>& reply)
{
    if (!reply) {
        Logger::error("[AssistantMode] AI 处理失败: " + reply.error().toString());
    } else if (!reply->text || reply->text->isEmpty()) {
        Logger::error("[AssistantMode] AI 返回结果为空");
    } else {
        Logger::info("[AssistantMode] AI 处理成功");
        type(*reply->text);
    }
    finish();
}

void Assistant::type(const QString& text)
{
    m_textInput.inputTextToFocusedField(text, [](const InsertionResult&) {});
}

void Assistant::finish()
{
    emit m_feedback.recognizingFinished();
    cleanupAssistantMode();
}

} // namespace norvi
