#include "platform/linux/X11Desktop.h"

#include "platform/linux/AtspiAccessibility.h"
#include "platform/linux/X11Clipboard.h"
#include "platform/linux/X11KeySender.h"
#include "platform/linux/X11Workspace.h"

namespace norvi {

struct X11Desktop::Backends {
    explicit Backends(Clock& clock)
        : accessibility(clock)
    {
    }

    X11InputMonitor inputMonitor;
    X11KeySender keySender{inputMonitor};
    X11Workspace workspace;
    X11Clipboard clipboard;
    AtspiAccessibility accessibility;
};

X11Desktop::X11Desktop(Clock& clock)
    : m_backends(std::make_unique<Backends>(clock))
    , inputMonitor(m_backends->inputMonitor)
    , keySender(m_backends->keySender)
    , workspace(m_backends->workspace)
    , clipboard(m_backends->clipboard)
    , accessibility(m_backends->accessibility)
{
}

X11Desktop::~X11Desktop() = default;

} // namespace norvi
