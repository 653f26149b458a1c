#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <map>
#include <memory>

namespace norvi {

/// The one QML engine. It must outlive the windows it makes, and their view models must too.
class ViewLoader {
public:
    ViewLoader();
    ~ViewLoader();

    /// `view` is a module and a type, such as "Norvi.Main/MainWindow"; `properties` sets its required ones.
    /// The views are compiled in, so one that does not load is a broken build, and fatal.
    std::unique_ptr<QQuickWindow> createWindow(const QString& view, const QVariantMap& properties = {});
    /// Starts compiling `view` and what it uses on the engine's loading thread, while this one does other
    /// work, so that `createWindow` finds it ready or waits only for the rest.
    void preload(const QString& view);

    static QUrl urlOf(const QString& view);

    QQmlEngine& engine() { return m_engine; }

private:
    QQmlEngine m_engine;
    /// Hold the views being compiled ahead, until they are made.
    std::map<QString, std::unique_ptr<QQmlComponent>> m_preloads;
};

} // namespace norvi
