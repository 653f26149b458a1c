#pragma once

#include <QQmlEngine>
#include <QQuickWindow>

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

    static QUrl urlOf(const QString& view);

    QQmlEngine& engine() { return m_engine; }

private:
    QQmlEngine m_engine;
};

} // namespace norvi
