#pragma once

#include "api/QASRService.h"

namespace norvi {

class Settings;

struct RecognizeAudioAssistantRequest {
    /// Such as "m4a".
    QString fileType;
    std::optional<QString> appID;
    std::optional<QString> appName;
    std::optional<QString> outLanguage;
    std::optional<bool> overOver;
    /// The text that the instruction is about.
    std::optional<QString> sourceText;
    QByteArray audioData;
};

using RecognizeAudioAssistantResponse = RecognizeAudioFileResponse;

/// Has the cloud service carry out a recorded instruction. In mock mode the reply is made up here.
class AIAssistantService {
public:
    AIAssistantService(APIClient& client, const Settings& settings, Clock& clock);

    HttpTask processWithAudioInstruction(const RecognizeAudioAssistantRequest& request,
                                         Completion<RecognizeAudioAssistantResponse> done);

    static QString mockText(const QString& instruction, const std::optional<QString>& sourceText);

private:
    void answerWithMock(const std::optional<QString>& sourceText,
                        Completion<RecognizeAudioAssistantResponse> done);

    APIClient& m_client;
    const Settings& m_settings;
    Clock& m_clock;
    QObject m_mockReplies;
};

} // namespace norvi
