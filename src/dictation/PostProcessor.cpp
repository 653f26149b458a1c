#include "dictation/PostProcessor.h"

#include "api/RewriteTextService.h"
#include "api/TranslationService.h"
#include "config/Settings.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Product.h"

namespace norvi {

namespace {

/// How the log speaks of a step.
struct Step {
    const char* name;
    const char* fallback;
};

constexpr Step kRewrite{"智能优化", "，使用原始文本"};
constexpr Step kTranslation{"翻译", "，使用识别/改写后的文本"};

template <typename Reply>
QString outputOf(const Step& step, const QString& input, const Result<Reply>& reply)
{
    if (!reply) {
        Logger::warning(QString(step.name) + "失败: " + reply.error().description + step.fallback);
        return input;
    }
    const QString output = reply->text.value_or(input);
    Logger::info(QString(step.name) + "成功: '" + input + "' -> '" + output + "'");
    return output;
}

} // namespace

PostProcessor::PostProcessor(const Settings& settings, RewriteTextService& rewriter,
                             TranslationService& translator)
    : m_settings(settings)
    , m_rewriter(rewriter)
    , m_translator(translator)
{
}

void PostProcessor::run(const QString& text, const ApplicationLabel& application, Delivery deliver)
{
    const QString language = m_settings.get(kOutputLanguage);
    rewriteIfEnabled(text, application,
                     [this, language, deliver = std::move(deliver)](const QString& rewritten) {
                         translateIfNeeded(rewritten, language, deliver);
                     });
}

void PostProcessor::rewriteIfEnabled(const QString& text, const ApplicationLabel& application, Delivery next)
{
    if (!m_settings.get(kTextCorrectionEnabled))
        return next(text);

    Logger::info("智能优化功能已启用，开始优化文本");
    m_rewriter.rewriteText(text, application.id, application.name, kOsType,
                           tiedTo(this, [text, next = std::move(next)](const auto& reply) {
                               next(outputOf(kRewrite, text, reply));
                           }));
}

void PostProcessor::translateIfNeeded(const QString& text, const QString& language, Delivery next)
{
    if (language.isEmpty() || language == kOutputLanguage.fallback || language == "null")
        return next(text);

    Logger::info("需要翻译，目标语言: " + language);
    m_translator.translateText(text, kOsType, std::nullopt, language,
                               tiedTo(this, [text, next = std::move(next)](const auto& reply) {
                                   next(outputOf(kTranslation, text, reply));
                               }));
}

} // namespace norvi
