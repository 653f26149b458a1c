#pragma once

#include "platform/Workspace.h"

namespace norvi {

/// The application in front, as the log and the cloud service are told of it. Either part may be unknown.
struct ApplicationLabel {
    std::optional<QString> id;
    std::optional<QString> name;
    qint64 processId = 0;

    static ApplicationLabel ofFrontmost(Workspace& workspace);

    /// "Name (id)", with `unknown` in place of a missing part.
    QString toString(const QString& unknown) const;
};

} // namespace norvi
