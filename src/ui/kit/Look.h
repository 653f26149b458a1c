#pragma once

namespace norvi {

/// Sets the renderer, the font, the window icon and the palette of the widgets (menus, file dialogs).
/// Call once, after the application object is made and before any window.
void applyLook();

} // namespace norvi
