/*
 * Keeps the last known state of two permissions; both are read before the signal, so the view gets
 * them together.
 */
#include "ui/settings/PermissionsViewModel.h"

#include "config/PermissionManager.h"

namespace norvi {

PermissionsViewModel::PermissionsViewModel(PermissionManager& permissions)
    : m_permissions(permissions)
{
}

void PermissionsViewModel::checkPermissions()
{
    m_accessibilityEnabled = m_permissions.checkAccessibilityPermission();
    m_microphoneEnabled = m_permissions.isMicrophoneAuthorized();
    emit changed();
}

} // namespace norvi
