#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

/// The least that a Qt Quick program costs: one window of Norvi's size, drawn by the same renderer.
int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
        Window { title: "Empty"; width: 800; height: 600; visible: true; Text { text: "Empty" } })");
    return QGuiApplication::exec();
}
