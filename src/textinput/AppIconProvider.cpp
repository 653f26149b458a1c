/*
 * Draws the frontmost application's icon into a transparent square image, or a grey window symbol
 * when there is nothing to draw. A missing application and a missing icon both come back as a null
 * icon, so the drawing code needs a single fallback.
 */
#include "textinput/AppIconProvider.h"

#include "util/Logger.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace norvi {

namespace {

constexpr QRect kBounds(0, 0, 18, 18);

QIcon frontmostIcon(Workspace& workspace)
{
    const std::optional<RunningApplication> application = workspace.frontmostApplication();
    if (!application) {
        Logger::print("AppIconProvider: 无法获取当前焦点应用");
        return {};
    }
    Logger::print("AppIconProvider: 当前焦点应用: "
                  + (application->name.isEmpty() ? "未知" : application->name));
    if (application->icon.isNull())
        Logger::print("AppIconProvider: 无法获取应用图标，使用默认图标");
    return application->icon;
}

/// A grey that shows on light and on dark.
void paintGenericIcon(QPainter& painter)
{
    QSvgRenderer(QString(":/norvi/icons/app-window.svg")).render(&painter, kBounds);
    // Keeps the alpha painted so far and replaces the colour, so the fill greys the symbol and not
    // the whole square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(kBounds, Qt::gray);
}

} // namespace

QImage AppIconProvider::currentAppIcon(Workspace& workspace)
{
    const qreal scale = qGuiApp->devicePixelRatio();
    // At a scale of 2 this is 36 by 36 pixels. The painter still works in 18 by 18 points, because
    // of the ratio set next.
    QImage image(kBounds.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);

    const QPixmap icon = frontmostIcon(workspace).pixmap(kBounds.size(), scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (icon.isNull())
        paintGenericIcon(painter);
    else
        painter.drawPixmap(kBounds, icon);
    painter.end();
    return image;
}

} // namespace norvi
