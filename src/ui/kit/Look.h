#pragma once

#include <QFont>

#include <vector>

namespace norvi {

/// How a text of the interface is set, beside the interface font.
struct TextStyle {
    int pixelSize;
    QFont::Weight weight = QFont::Normal;
};

/// Sets the renderer, the font, the window icon, the palette of the widgets (menus, file dialogs), and what
/// the controls tell assistive technology.
/// Call once, after the application object is made and before any window.
void applyLook();

/// Readies the interface font in each style for the calling thread, a style at each turn of its event loop,
/// so that the window that first shows them need not stop for it. A thread has font engines of its own, and
/// the first text in a style waits for its engine: a match by fontconfig, the face, and the tables of its
/// shaper.
void prepareTextStyles(std::vector<TextStyle> styles);

} // namespace norvi
