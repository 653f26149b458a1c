/*
 * Exposes the stored choice of engine as a read-only property. The view changes it through the two
 * switch methods instead, because each must also load or unload the local model, which a plain
 * write would leave out.
 */
#pragma once

#include "config/Settings.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

class LocalASRService;

/// The choice between the on-device engine and the cloud.
class RecognitionEngineViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool useLocalASR READ useLocalASR NOTIFY changed)

public:
    RecognitionEngineViewModel(Settings& settings, LocalASRService& localAsr);

    bool useLocalASR() const { return m_settings.get(kLocalAsrEnabled); }
    Q_INVOKABLE void switchToLocalRecognition();
    Q_INVOKABLE void switchToOnlineRecognition();

signals:
    void changed();

private:
    Settings& m_settings;
    LocalASRService& m_localAsr;
};

} // namespace norvi
