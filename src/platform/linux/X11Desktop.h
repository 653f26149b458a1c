#pragma once

#include "platform/Accessibility.h"
#include "platform/Clipboard.h"
#include "platform/InputMonitor.h"
#include "platform/KeySender.h"
#include "platform/Workspace.h"

#include <memory>

namespace norvi {

/// The seams to an X11 desktop. Each connects at its first use; off screen, each finds nothing.
class X11Desktop {
    struct Backends;
    const std::unique_ptr<Backends> m_backends;

public:
    explicit X11Desktop(Clock& clock);
    ~X11Desktop();

    InputMonitor& inputMonitor;
    KeySender& keySender;
    Workspace& workspace;
    Clipboard& clipboard;
    Accessibility& accessibility;
};

} // namespace norvi
