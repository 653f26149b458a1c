#pragma once

#include "ui/overlay/AudioWaveformViewModel.h"

#include <optional>

namespace norvi {

enum class ViewState { recording, recognizing, liveRecording };

/// The two faces of the large capsule: bars on the front while it records, dots on the back while it waits.
class CustomContentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool showingFront READ showingFront NOTIFY changed)
    Q_PROPERTY(QString frontText READ frontText NOTIFY changed)
    Q_PROPERTY(QString backText READ backText NOTIFY changed)
    Q_PROPERTY(norvi::AudioWaveformViewModel* waveformViewModel READ waveformViewModel CONSTANT)

public:
    explicit CustomContentViewModel(Clock& clock);

    bool showingFront() const { return m_showingFront; }
    QString frontText() const { return m_frontText; }
    QString backText() const { return m_backText; }
    AudioWaveformViewModel* waveformViewModel() { return &m_waveformViewModel; }

    /// Without a state, the faces swap.
    void setState(std::optional<ViewState> state);
    // A caption that only says what its face already shows is left out.
    void setFrontText(const QString& text);
    void setBackText(const QString& text);

signals:
    void changed();

private:
    bool m_showingFront = true;
    QString m_frontText;
    QString m_backText;
    AudioWaveformViewModel m_waveformViewModel;
};

} // namespace norvi
