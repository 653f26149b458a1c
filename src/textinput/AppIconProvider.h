#pragma once

#include "platform/Workspace.h"

#include <QImage>

namespace norvi {

class AppIconProvider {
public:
    /// The icon of the application that the text will go to, else a generic one: 18 by 18 points, and never
    /// null. For the GUI thread.
    static QImage currentAppIcon(Workspace& workspace);
};

} // namespace norvi
