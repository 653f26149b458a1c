#pragma once

#include "app/Services.h"
#include "ui/kit/ViewLoader.h"

#include <QTemporaryDir>

#include <vector>

namespace norvi::dev {

/// What a screen is shown on. It owns what the screen is made of, and destroys it in reverse order.
class Stage {
public:
    Stage() = default;
    ~Stage();

    Clock& clock() { return m_clock; }
    ViewLoader& views() { return m_views; }

    /// The real services, built on first use in a throw-away home folder, with nobody signed in.
    Services& services();
    /// Where they will look for the outside services; by default there is no cloud.
    ServiceAddresses addresses = ServiceAddresses::fromEnvironment(QProcessEnvironment());
    /// Points the addresses at a service that holds sample data. Call it before the services are built.
    void useSampleCloud();
    void signIn();

    template <typename T, typename... Arguments>
    T& keep(Arguments&&... arguments)
    {
        const auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        m_kept.push_back(object);
        return *object;
    }

    QQuickWindow& showWindow(const QString& view, const QVariantMap& properties = {});
    /// Shows a view that is no window inside a plain one, at the view's own size where the screen has room.
    QQuickWindow& showItem(const QString& view, const QVariantMap& properties = {});
    /// Shows a view that the program shows on a sheet: scaled down to fit a smaller screen, as a sheet is.
    QQuickWindow& showSheet(const QString& view, const QVariantMap& properties);

private:
    Q_DISABLE_COPY_MOVE(Stage)

    QTemporaryDir m_home;
    SystemClock m_clock;
    std::unique_ptr<Services> m_services;
    ViewLoader m_views;
    std::vector<std::shared_ptr<void>> m_kept;
};

} // namespace norvi::dev
