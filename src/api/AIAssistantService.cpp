#include "api/AIAssistantService.h"

#include "api/ServiceCall.h"
#include "config/Settings.h"
#include "util/Logger.h"
#include "util/Text.h"
#include "util/Uuid.h"

namespace norvi {

namespace {

constexpr auto kMockDelay = 500ms;
constexpr ServiceErrors kErrors{.service = "AIAssistantService",
                                .timeoutText = "AI 助手请求超时",
                                .networkPrefix = "AI 助手网络请求失败: ",
                                .serverPrefix = "AI 助手服务错误: ",
                                .logTag = "[AIAssistant] ",
                                .replyLogLabel = "API 错误: "};

APIRequest assistantRequest(const RecognizeAudioAssistantRequest& request)
{
    MultipartForm form = recognitionForm(request.fileType, request.appID, request.appName,
                                         request.outLanguage, request.overOver);
    form.addText("source_text", request.sourceText);
    form.addAudio(request.fileType, request.audioData);
    return {.method = "POST", .path = "/qasr/recognize_assistant", .multipart = std::move(form)};
}

QString excerpt(const QString& text, qsizetype length)
{
    return "'" + firstCharacters(text, length) + "...'";
}

void logParameters(const RecognizeAudioAssistantRequest& request)
{
    Logger::info("[AIAssistant] processWithAudioInstruction called:");
    Logger::info("[AIAssistant] - fileType: " + request.fileType);
    Logger::info("[AIAssistant] - appID: " + orNil(request.appID));
    Logger::info("[AIAssistant] - appName: " + orNil(request.appName));
    Logger::info("[AIAssistant] - outLanguage: " + orNil(request.outLanguage));
    Logger::info("[AIAssistant] - version: " + QString(kRecognitionVersion));
    Logger::info("[AIAssistant] - overOver: " + (request.overOver ? boolText(*request.overOver) : "nil"));
    Logger::info("[AIAssistant] - sourceText: "
                 + (request.sourceText ? excerpt(*request.sourceText, 50) : "nil"));
    Logger::info(QString("[AIAssistant] - audioData size: %1 bytes").arg(request.audioData.size()));
}

void logSuccess(const RecognizeAudioAssistantResponse& response)
{
    Logger::info("[AIAssistant] AI 处理成功");
    if (response.text)
        Logger::info("[AIAssistant] - result: " + excerpt(*response.text, 100));
}

} // namespace

AIAssistantService::AIAssistantService(APIClient& client, const Settings& settings, Clock& clock)
    : m_client(client)
    , m_settings(settings)
    , m_clock(clock)
{
}

HttpTask AIAssistantService::processWithAudioInstruction(const RecognizeAudioAssistantRequest& request,
                                                         Completion<RecognizeAudioAssistantResponse> done)
{
    logParameters(request);
    if (m_settings.get(kAssistantMockMode)) {
        answerWithMock(request.sourceText, std::move(done));
        return {};
    }
    return callService(m_client, assistantRequest(request), kErrors, onSuccess(logSuccess, std::move(done)));
}

QString AIAssistantService::mockText(const QString& instruction, const std::optional<QString>& sourceText)
{
    const auto asks = [&](const char* word) { return instruction.contains(word, Qt::CaseInsensitive); };
    if (sourceText) {
        if (asks("翻译") || asks("translate"))
            return "Translation: " + *sourceText + " (mock)";
        if (asks("改写") || asks("重写"))
            return "改写后：" + *sourceText + "（已优化）";
        if (asks("总结"))
            return "总结：" + firstCharacters(*sourceText, 30) + "...（这是总结）";
        return "处理结果：" + *sourceText + "（已根据\"" + instruction + "\"处理）";
    }
    if (asks("邮件") || asks("信"))
        return "主题：测试邮件\n\n这是一封模拟生成的邮件内容。\n\n此致\n敬礼";
    if (asks("代码"))
        return "func example() {\n    print(\"Hello\")\n}";
    return "根据\"" + instruction + "\"生成的内容（mock）";
}

void AIAssistantService::answerWithMock(const std::optional<QString>& sourceText,
                                        Completion<RecognizeAudioAssistantResponse> done)
{
    Logger::info("[AIAssistant] 使用 Mock 模式");
    m_clock.after(kMockDelay, &m_mockReplies, [sourceText, done = std::move(done)] {
        const QString text = mockText("模拟语音指令", sourceText);
        Logger::info("[AIAssistant] Mock 返回: '" + text + "'");
        done(RecognizeAudioAssistantResponse{.text = text, .message = "mock success", .id = newUuidText()});
    });
}

} // namespace norvi
