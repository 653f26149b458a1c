#pragma once

namespace norvi {

/// Has every item of the interface tell assistive technology what Qt 6.4's own interfaces leave out or get
/// wrong: a disabled item says so, and does nothing when a screen reader presses it; and where it lies on
/// the screen comes in the screen's pixels at every scale, as the AT-SPI bus takes it, not in Qt's scaled
/// ones. Call once, before any window.
void installAccessibleControls();

} // namespace norvi
