#pragma once

#include "ui/overlay/CustomContentViewModel.h"
#include "ui/overlay/LiveRecordingViewModel.h"
#include "ui/overlay/LongRecordingViewModel.h"
#include "ui/overlay/WindowStyle.h"

namespace norvi {

/// The capsule's look, and the one inner view that its style calls for. The other two are null.
class FloatingWindowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY styleChanged)
    Q_PROPERTY(qreal alphaValue READ alphaValue NOTIFY styleChanged)
    Q_PROPERTY(
        norvi::CustomContentViewModel* customContentView READ customContentView NOTIFY innerViewChanged)
    Q_PROPERTY(
        norvi::LongRecordingViewModel* longRecordingView READ longRecordingView NOTIFY innerViewChanged)
    Q_PROPERTY(
        norvi::LiveRecordingViewModel* liveRecordingView READ liveRecordingView NOTIFY innerViewChanged)

public:
    explicit FloatingWindowViewModel(Clock& clock);

    QColor backgroundColor() const { return m_style.backgroundColor; }
    qreal alphaValue() const { return m_style.alphaValue; }
    CustomContentViewModel* customContentView() const;
    LongRecordingViewModel* longRecordingView() const;
    LiveRecordingViewModel* liveRecordingView() const;

    /// Always builds the inner view anew.
    void applyStyle(const WindowStyle& style);
    /// Keeps the inner view if it is of the right kind.
    void updateStyle(const WindowStyle& style);

    /// `level` runs from 0 to 1.
    void updateAudioLevel(float level);
    void updateLongRecordingTime(bool paused, double seconds);

signals:
    void styleChanged();
    void innerViewChanged();

private:
    std::unique_ptr<QObject> createInnerView() const;

    Clock& m_clock;
    WindowStyle m_style = styleOf({WindowSize::small});
    std::unique_ptr<QObject> m_innerView;
};

} // namespace norvi
