/*
 * Sets the application-wide look from NorviTheme in one pass, then lets text styles be warmed up
 * piecemeal from the event loop. Widgets get their colours through the palette built here.
 */
#include "ui/kit/Look.h"

#include "ui/kit/AccessibleControls.h"
#include "ui/kit/NorviTheme.h"
#include "ui/kit/Symbols.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

namespace norvi {

namespace {

QFont interfaceFont()
{
    // Without the "SC" face by name, Chinese is drawn in its Japanese forms.
    QFont::insertSubstitutions(NorviTheme::fontFamily, {"Noto Sans CJK SC", "Noto Color Emoji"});
    QFont font(NorviTheme::fontFamily);
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QPalette darkPalette()
{
    // This constructor works out the remaining roles from the button and window colours; the calls
    // below replace those that must match the theme exactly.
    QPalette palette(NorviTheme::material, NorviTheme::systemSettingsWindowBackground);
    palette.setColor(QPalette::Base, NorviTheme::systemSettingsControlBackground);
    palette.setColor(QPalette::Highlight, NorviTheme::lime);
    palette.setColor(QPalette::HighlightedText, NorviTheme::background);
    palette.setColor(QPalette::Link, NorviTheme::lime);
    // The call without a group sets the role for every group, the disabled one included, so the
    // gray has to be set after it.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, NorviTheme::foreground);
        palette.setColor(QPalette::Disabled, role, NorviTheme::gray);
    }
    return palette;
}

} // namespace

// The renderer choice must come before the first Quick window exists. DirectPaintedItem relies on
// it too: its node takes a QPainter from the software renderer and draws nothing when there is
// none.
void applyLook()
{
    // Half the memory and start-up time of OpenGL. The price: no shader effects in any view.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication::setStyle("Fusion");
    QApplication::setPalette(darkPalette());
    QApplication::setFont(interfaceFont());
    QApplication::setWindowIcon(imageIcon("logo"));
    QApplication::styleHints()->setUseHoverEffects(true);
    installAccessibleControls();
}

void prepareTextStyles(std::vector<TextStyle> styles)
{
    // Each turn handles the last style, removes it and queues another turn with the rest, so other
    // events get in between. Given sizes 13 and 20, it readies 20, then 13, and a third turn finds
    // the list empty and ends the chain.
    QTimer::singleShot(0, qApp, [styles = std::move(styles)]() mutable {
        if (styles.empty())
            return;
        QFont font = QApplication::font();
        font.setPixelSize(styles.back().pixelSize);
        font.setWeight(styles.back().weight);
        // The width itself is not needed; measuring is what makes Qt load and shape with the font.
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("Norvi")); // shaped, as a text in it would be
        styles.pop_back();
        prepareTextStyles(std::move(styles));
    });
}

} // namespace norvi
