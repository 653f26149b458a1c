#include "ui/kit/ViewLoader.h"

#include <QCoreApplication>
#include <QQmlComponent>

namespace norvi {

namespace {

constexpr auto kModules = "qrc:/qt/qml/";

} // namespace

ViewLoader::ViewLoader()
{
    m_engine.addImportPath(kModules);
}

// Qt Quick deletes some items later, such as the dimmer behind a modal popup. Once the event loop has ended,
// nothing would, so they go now, while the engine that made them is still there.
ViewLoader::~ViewLoader()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<QQuickWindow> ViewLoader::createWindow(const QString& view, const QVariantMap& properties)
{
    QQmlComponent component(&m_engine, urlOf(view));
    auto* window = qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties));
    if (!window)
        qFatal("Cannot load %s: %s", qPrintable(view), qPrintable(component.errorString()));
    m_preloads.erase(view);
    return std::unique_ptr<QQuickWindow>(window);
}

void ViewLoader::preload(const QString& view)
{
    if (!m_preloads.contains(view))
        m_preloads.emplace(
            view, std::make_unique<QQmlComponent>(&m_engine, urlOf(view), QQmlComponent::Asynchronous));
}

QUrl ViewLoader::urlOf(const QString& view)
{
    return {kModules + QString(view).replace('.', '/') + ".qml"};
}

} // namespace norvi
