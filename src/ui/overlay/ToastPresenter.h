#pragma once

#include "ui/overlay/FloatingOverlayPanel.h"

namespace norvi {

class ViewLoader;

/// Shows one short message at a time, near the overlay.
class ToastPresenter {
public:
    ToastPresenter(ViewLoader& views, Clock& clock);

    /// Near the `overlay`, and with a shadow where it has one.
    void showToast(const QString& message, Duration duration, const FloatingOverlayPanel& overlay);
    void dismissToast();
    /// Moves the toast beside the overlay's new place.
    void followOverlay(const FloatingOverlayPanel& overlay);

    /// Null when no toast is showing, or the last one is fading out.
    FloatingOverlayPanel* currentToastWindow() const { return m_currentToastWindow.get(); }

private:
    ViewLoader& m_views;
    std::unique_ptr<FloatingOverlayPanel> m_currentToastWindow;
    std::unique_ptr<FloatingOverlayPanel> m_fadingToastWindow;
    Timer m_toastDismissTimer;
    Timer m_fadeTimer;
};

} // namespace norvi
