#pragma once

#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "ui/overlay/OverlayPlacement.h"

namespace norvi {

class PermissionManager;

/// Finds the capsule's place: beside the caret, else beside the focused field, else beside the pointer.
class CaretLocator {
public:
    CaretLocator(Workspace& workspace, Accessibility& accessibility, PermissionManager& permissions);

    /// Replaces a lookup that is under way. `done` may be called before this returns.
    void detectCurrentCursorPosition(const std::function<void(CaretPlace)>& done);
    void cancel() { m_lookup.reset(); }
    bool isPending() const { return m_lookup != nullptr; }

private:
    Workspace& m_workspace;
    Accessibility& m_accessibility;
    PermissionManager& m_permissions;
    std::unique_ptr<QObject> m_lookup;
};

} // namespace norvi
