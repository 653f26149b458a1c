/*
 * Builds the services on first use and holds whatever a screen creates, windows included, in one
 * list of shared pointers, so that the references it hands out last as long as the stage.
 */
#include "tools/Stage.h"

#include "platform/MemoryVault.h"
#include "tools/SampleCloud.h"

namespace norvi::dev {

Stage::~Stage()
{
    // A vector does not promise to destroy its elements from last to first, so they are popped
    // singly: what was kept later may still refer to what was kept earlier.
    while (!m_kept.empty())
        m_kept.pop_back();
}

Services& Stage::services()
{
    if (!m_services) {
        // Set before the services are built, so that paths they derive from the environment lead
        // to the temporary folder. The XDG variables would take precedence over HOME.
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        m_services = std::make_unique<Services>(m_clock, addresses, std::make_unique<MemoryVault>());
        m_services->settings.registerDefaultSettings();
    }
    return *m_services;
}

void Stage::useSampleCloud()
{
    addresses.cloud = addresses.site = keep<SampleCloud>().url();
}

void Stage::signIn()
{
    services().userManager.completeLogin("sample-token", SampleCloud::kEmail, {}, {}, [](const Result<>&) {});
}

QQuickWindow& Stage::showWindow(const QString& view, const QVariantMap& properties)
{
    const std::shared_ptr<QQuickWindow> window = m_views.createWindow(view, properties);
    m_kept.push_back(window);
    window->show();
    return *window;
}

QQuickWindow& Stage::showItem(const QString& view, const QVariantMap& properties)
{
    return showWindow("Norvi.Dev/StageWindow",
                      {{"view", ViewLoader::urlOf(view)}, {"properties", properties}});
}

QQuickWindow& Stage::showSheet(const QString& view, const QVariantMap& properties)
{
    return showWindow("Norvi.Dev/StageWindow",
                      {{"view", ViewLoader::urlOf(view)}, {"properties", properties}, {"scalesToFit", true}});
}

} // namespace norvi::dev
