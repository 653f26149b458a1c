#include "ui/settings/PermissionsViewModel.h"

#include "ui/onboarding/OnboardingViewModel.h"

namespace norvi {

PermissionsViewModel::PermissionsViewModel(PermissionManager& permissions, OnboardingViewModel& guide)
    : m_permissions(permissions)
    , m_guide(guide)
{
    connect(&guide, &OnboardingViewModel::changed, this, [this] {
        if (!m_guide.isPresented() && std::exchange(m_showPermissionGuide, false))
            checkPermissions();
    });
}

void PermissionsViewModel::checkPermissions()
{
    m_accessibilityEnabled = m_permissions.checkAccessibilityPermission();
    m_microphoneEnabled = m_permissions.isMicrophoneAuthorized();
    emit changed();
}

void PermissionsViewModel::openPermissionGuide(const QString& step)
{
    m_guide.present(step);
    m_showPermissionGuide = true;
}

} // namespace norvi
