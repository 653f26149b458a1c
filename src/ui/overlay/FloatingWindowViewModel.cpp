/*
 * Owns the capsule's style and the single inner view model that goes with it. Style changes enter
 * through `updateStyle` or `applyStyle`, and `createInnerView` picks the type. The typed getters
 * cast that one object, so callers test for null to learn which view is present, as the update
 * methods here do.
 */
#include "ui/overlay/FloatingWindowViewModel.h"

namespace norvi {

namespace {

// A change of colour or size alone leaves this tuple equal, so the inner view and its content
// survive; one differing flag replaces it.
auto innerViewKind(const WindowStyle& style)
{
    return std::tuple(style.showCustomView, style.isLongRecordingMode, style.isLiveRecordingMode);
}

} // namespace

FloatingWindowViewModel::FloatingWindowViewModel(Clock& clock)
    : m_clock(clock)
{
}

CustomContentViewModel* FloatingWindowViewModel::customContentView() const
{
    return qobject_cast<CustomContentViewModel*>(m_innerView.get());
}

LongRecordingViewModel* FloatingWindowViewModel::longRecordingView() const
{
    return qobject_cast<LongRecordingViewModel*>(m_innerView.get());
}

LiveRecordingViewModel* FloatingWindowViewModel::liveRecordingView() const
{
    return qobject_cast<LiveRecordingViewModel*>(m_innerView.get());
}

void FloatingWindowViewModel::applyStyle(const WindowStyle& style)
{
    // Set before `createInnerView`, which reads the flags from here.
    m_style = style;
    emit styleChanged();
    // The old model lives until its view has let go of it.
    const std::unique_ptr<QObject> previous = std::exchange(m_innerView, createInnerView());
    // Emitted after the swap, so that bindings read the new pointer.
    emit innerViewChanged();
}

void FloatingWindowViewModel::updateStyle(const WindowStyle& style)
{
    if (innerViewKind(style) != innerViewKind(m_style))
        return applyStyle(style);
    m_style = style;
    emit styleChanged();
}

void FloatingWindowViewModel::updateAudioLevel(float level)
{
    if (LiveRecordingViewModel* live = liveRecordingView())
        live->updateAudioLevel(level);
}

void FloatingWindowViewModel::updateLongRecordingTime(bool paused, double seconds)
{
    if (LongRecordingViewModel* view = longRecordingView()) {
        view->update(paused ? LongRecordingViewModel::Paused : LongRecordingViewModel::Recording, seconds);
    } else if (CustomContentViewModel* faces = customContentView()) {
        // The back face carries the time, and the recognizing state turns that face to the front.
        faces->setBackText((paused ? "⏸️ 暂停 " : "🔴 录制中 ") + elapsedTimeText(seconds));
        faces->setState(ViewState::recognizing);
    }
}

std::unique_ptr<QObject> FloatingWindowViewModel::createInnerView() const
{
    // Without a custom view all three getters return null.
    if (!m_style.showCustomView)
        return nullptr;
    // Tested first, so the live view wins if both flags are set.
    if (m_style.isLiveRecordingMode)
        return std::make_unique<LiveRecordingViewModel>(m_clock);
    if (m_style.isLongRecordingMode)
        return std::make_unique<LongRecordingViewModel>();
    return std::make_unique<CustomContentViewModel>(m_clock);
}

} // namespace norvi
