#include "dictation/ApplicationLabel.h"

namespace norvi {

ApplicationLabel ApplicationLabel::ofFrontmost(Workspace& workspace)
{
    const auto ifKnown = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional(text);
    };
    const RunningApplication application = workspace.frontmostApplication().value_or(RunningApplication());
    return {ifKnown(application.id), ifKnown(application.name), application.processId};
}

QString ApplicationLabel::toString(const QString& unknown) const
{
    return name.value_or(unknown) + " (" + id.value_or(unknown) + ')';
}

} // namespace norvi
