#pragma once

class QQuickItem;

namespace norvi {

/// Has every item of the interface tell assistive technology what Qt 6.4's own interfaces leave out or get
/// wrong: a disabled item says so, and does nothing when a screen reader presses it; and where it lies on
/// the screen comes in the screen's pixels at every scale, as the AT-SPI bus takes it, not in Qt's scaled
/// ones. Call once, before any window.
void installAccessibleControls();

/// Has a web view and the elements of its pages do as every item does. The web engine makes the view's
/// interface itself, past the factory that installAccessibleControls() installs. Call once the view is made.
void installAccessibleWebView(QQuickItem& view);

} // namespace norvi
