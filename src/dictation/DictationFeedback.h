#pragma once

#include "util/Clock.h"

namespace norvi {

class AudioPlayer;
class Settings;

/// What the user sees and hears of a dictation. The signals are for the overlay.
class DictationFeedback : public QObject {
    Q_OBJECT

public:
    DictationFeedback(const Settings& settings, AudioPlayer& player);

    void showToast(const QString& message);
    /// Unless the user has switched sounds off.
    void playSound();

signals:
    void toastRequested(const QString& message, norvi::Duration duration);
    void bringToFrontRequested();
    /// A press is about to start a dictation: the log is to say how it found the overlay.
    void stateLogRequested();

    void liveRecordingStarted();
    /// The whole text so far.
    void liveTextChanged(const QString& text);
    /// From 0 to 1.
    void audioLevelChanged(float level);
    /// The final text is awaited.
    void captureStopped();

    /// The two looks that show no text.
    void recordingStarted();
    void recognizingStarted();

    /// With a text or a failure, which is to be shown for a moment.
    void recognizingFinished();
    /// As if it had never begun.
    void cancelled();

private:
    const Settings& m_settings;
    AudioPlayer& m_player;
};

} // namespace norvi
