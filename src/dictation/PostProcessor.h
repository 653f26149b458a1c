#pragma once

#include "dictation/ApplicationLabel.h"
#include "util/Error.h"

namespace norvi {

class RewriteTextService;
class Settings;
class TranslationService;

/// Has a recognised text rewritten and then translated, as far as the user asks for either. A step that fails
/// passes its text on unchanged. Several texts may be under way at once.
class PostProcessor : public QObject {
public:
    using Delivery = std::function<void(const QString&)>;

    PostProcessor(const Settings& settings, RewriteTextService& rewriter, TranslationService& translator);

    /// With neither step to take, it delivers before it returns.
    void run(const QString& text, const ApplicationLabel& application, Delivery deliver);

private:
    void rewriteIfEnabled(const QString& text, const ApplicationLabel& application, Delivery next);
    void translateIfNeeded(const QString& text, const QString& language, Delivery next);

    const Settings& m_settings;
    RewriteTextService& m_rewriter;
    TranslationService& m_translator;
};

} // namespace norvi
