#include "app/MainContent.h"
#include "tools/Screens.h"
#include "ui/correction/TextCorrectionViewModel.h"
#include "ui/dashboard/DashboardViewModel.h"

#include <QGuiApplication>

namespace norvi::dev {

namespace {

using MenuItem = ContentViewModel::MenuItem;
using Show = std::function<QQuickWindow&(Stage&)>;

/// Nobody; the sample account; or an account whose service does not answer.
enum class Account { none, sample, unreachable };

QQuickWindow& showPage(Stage& stage, MenuItem item, Account account)
{
    if (account == Account::sample)
        stage.useSampleCloud();
    if (account != Account::none)
        stage.signIn();
    ContentViewModel& content = stage.keep<MainContent>(stage.services()).viewModel();
    content.select(item);
    return stage.showWindow("Norvi.Main/MainWindow", {{"viewModel", QVariant::fromValue(&content)}});
}

Show page(MenuItem item, Account account = Account::sample)
{
    return [=](Stage& stage) -> QQuickWindow& { return showPage(stage, item, account); };
}

/// Lets `act` work on the page's view model once `loaded` was emitted, and gives the window that is then on
/// top.
template <typename Model, typename Act>
Show afterLoading(MenuItem item, void (Model::*loaded)(), Act act)
{
    return [=](Stage& stage) -> QQuickWindow& {
        QQuickWindow& window = showPage(stage, item, Account::sample);
        QCoreApplication::processEvents(); // the window reports its appearance from the event loop
        auto* model =
            qobject_cast<Model*>(window.property("viewModel").value<ContentViewModel*>()->pageModel());
        QEventLoop loading;
        QObject::connect(model, loaded, &loading, &QEventLoop::quit);
        loading.exec();
        act(*model);
        auto* sheet = qobject_cast<QQuickWindow*>(QGuiApplication::modalWindow());
        return sheet ? *sheet : window;
    };
}

/// The journey over the dashboard, once the dashboard's first refresh has ended: with an account that cannot
/// be reached, that may be before the event loop is left.
Show journey(Account account)
{
    return [=](Stage& stage) -> QQuickWindow& {
        QQuickWindow& window = showPage(stage, MenuItem::dashboard, account);
        QCoreApplication::processEvents(); // the window reports its appearance from the event loop
        auto* model = qobject_cast<DashboardViewModel*>(
            window.property("viewModel").value<ContentViewModel*>()->pageModel());
        const auto isRefreshing = [model] { return model->property("isRefreshing").toBool(); };
        QEventLoop refreshing;
        QObject::connect(model, &DashboardViewModel::changed, &refreshing, [&] {
            if (!isRefreshing())
                refreshing.quit();
        });
        if (isRefreshing())
            refreshing.exec();
        model->showAchievementJourney();
        auto* sheet = qobject_cast<QQuickWindow*>(QGuiApplication::modalWindow());
        return sheet ? *sheet : window;
    };
}

Show groups(void (*act)(TextCorrectionViewModel&))
{
    return afterLoading(MenuItem::textCorrection, &TextCorrectionViewModel::groupsChanged, act);
}

QQuickWindow& showAppPicker(Stage& stage)
{
    QQuickWindow& editor = groups([](auto& model) { model.createGroup(); })(stage);
    QMetaObject::invokeMethod(&editor, "showAppPicker");
    return editor;
}

/// Under norvi-local it streams to that.
QQuickWindow& showLiveTest(Stage& stage)
{
    stage.addresses = ServiceAddresses::fromEnvironment();
    stage.services().audioInputs.start();
    return showPage(stage, MenuItem::testing, Account::unreachable);
}

} // namespace

Screens mainScreens()
{
    return {
        {"sign-in", page(MenuItem::dashboard, Account::none)},
        {"dashboard", page(MenuItem::dashboard)},
        {"dashboard-offline", page(MenuItem::dashboard, Account::unreachable)},
        {"journey", journey(Account::sample)},
        {"journey-offline", journey(Account::unreachable)},
        {"hotwords", page(MenuItem::hotwords)},
        {"hotwords-offline", page(MenuItem::hotwords, Account::unreachable)},
        {"groups", page(MenuItem::textCorrection)},
        {"groups-offline", page(MenuItem::textCorrection, Account::unreachable)},
        {"group-detail", groups([](auto& model) { model.openGroup("code"); })},
        {"group-new", groups([](auto& model) { model.createGroup(); })},
        {"group-edit", groups([](auto& model) {
             model.openGroup("code");
             model.editOpenedGroup();
         })},
        {"app-picker", showAppPicker},
        {"live-test", showLiveTest},
    };
}

} // namespace norvi::dev
