/*
 * Asks the update service about the running version and keeps the last good answer for the view. A
 * flag marks the time between request and response, and both ends of it are signalled.
 */
#include "ui/settings/VersionViewModel.h"

#include "config/ServiceAddresses.h"
#include "util/Lifetime.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <QDesktopServices>

namespace norvi {

// A site address that is an error becomes an empty URL.
VersionViewModel::VersionViewModel(UpdateService& updates, const Result<QUrl>& site)
    : m_updates(updates)
    , m_site(site.value_or(QUrl()))
{
}

QString VersionViewModel::currentVersion()
{
    return productVersion();
}

void VersionViewModel::checkForUpdates()
{
    // Sets the flag and tests its old value in one step, so a call during a pending check does
    // nothing.
    if (std::exchange(m_isCheckingUpdate, true))
        return;
    emit changed();
    m_updates.checkForUpdates(currentVersion(), tiedTo(this, [this](const Result<UpdateData>& update) {
                                  handleUpdateResponse(update);
                              }));
}

void VersionViewModel::handleUpdateResponse(const Result<UpdateData>& update)
{
    // Cleared on failure as well; otherwise no later check would get past the guard in
    // checkForUpdates.
    m_isCheckingUpdate = false;
    if (update)
        m_updateInfo = *update;
    else
        Logger::print(update.error().description);
    emit changed();
}

void VersionViewModel::openUpdateURL() const
{
    // Any other scheme would let the server open a file or start a program.
    const QUrl url = m_updateInfo.updateUrl.isEmpty() ? m_site : QUrl(m_updateInfo.updateUrl);
    if (isWebAddress(url))
        QDesktopServices::openUrl(url);
}

} // namespace norvi
