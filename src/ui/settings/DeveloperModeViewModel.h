#pragma once

#include "config/Settings.h"
#include "util/Clock.h"

#include <QtQml/qqmlregistration.h>

namespace norvi {

/// Five quick taps on the version show the developer card, or hide it again.
class DeveloperModeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(bool isUnlocked READ isUnlocked NOTIFY changed)
    /// Tells of the last change for a moment; otherwise empty.
    Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY changed)

public:
    DeveloperModeViewModel(Settings& settings, Clock& clock);

    bool isUnlocked() const { return m_settings.get(kDeveloperMode); }
    QString toastMessage() const { return m_toastMessage; }

    Q_INVOKABLE void handleVersionTap();
    Q_INVOKABLE void hideDeveloperSettings();

signals:
    void changed();

private:
    void setUnlocked(bool unlocked, const QString& message, Duration messageTime);

    Settings& m_settings;
    Clock& m_clock;
    int m_versionTapCount = 0;
    Instant m_lastVersionTapTime;
    QString m_toastMessage;
};

} // namespace norvi
