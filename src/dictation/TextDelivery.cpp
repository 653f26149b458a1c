#include "dictation/TextDelivery.h"

#include "api/QASRService.h"
#include "dictation/AutomaticEnter.h"
#include "dictation/UsageRecorder.h"
#include "textinput/TextInputMgr.h"
#include "util/Lifetime.h"

namespace norvi {

TextDelivery::TextDelivery(TextInputMgr& textInput, AutomaticEnter& automaticEnter, UsageRecorder& usage)
    : m_textInput(textInput)
    , m_automaticEnter(automaticEnter)
    , m_usage(usage)
{
}

void TextDelivery::expectText()
{
    m_textInput.expectText();
}

void TextDelivery::performTextInput(const QString& text, const RecognizeAudioFileResponse& response,
                                    std::function<void()> afterwards)
{
    m_textInput.inputTextToFocusedField(
        text, tiedTo(this, [this, text, response, afterwards](const InsertionResult& insertion) {
            m_usage.record(text, response.id, insertion);
            if (insertion.wasTyped()) // Enter would send whatever else the field holds
                m_automaticEnter.handleOverOverIfNeeded(response);
            emit delivered(text, insertion.wasTyped());
            if (afterwards)
                afterwards();
        }));
}

} // namespace norvi
