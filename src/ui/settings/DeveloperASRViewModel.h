#pragma once

#include "ui/settings/SettingChoice.h"
#include "util/Error.h"

#include <QUrl>

namespace norvi {

/// The developer card: the speech provider, and Deepgram's model and language.
class DeveloperASRViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    /// For each provider: value, title, icon and featureLabel.
    Q_PROPERTY(QVariantList providerTabs READ providerTabs CONSTANT)
    Q_PROPERTY(QString asrProvider READ asrProvider NOTIFY changed)
    Q_PROPERTY(norvi::Choice* deepgramModel READ deepgramModel CONSTANT)
    /// Shows in the preview only: dictation derives its language from the recognition language.
    Q_PROPERTY(norvi::Choice* deepgramLanguage READ deepgramLanguage CONSTANT)
    Q_PROPERTY(QString listenURLPreview READ listenURLPreview NOTIFY changed)

public:
    DeveloperASRViewModel(Settings& settings, Result<QUrl> deepgram);

    static QVariantList providerTabs();
    QString asrProvider() const { return m_settings.get(kAsrProvider); }
    Q_INVOKABLE void selectProvider(int tab);

    Choice* deepgramModel() { return &m_deepgramModel; }
    Choice* deepgramLanguage() { return &m_deepgramLanguage; }
    QString listenURLPreview() const;

signals:
    void changed();

private:
    Settings& m_settings;
    const Result<QUrl> m_deepgram;
    SettingChoice m_deepgramModel;
    SettingChoice m_deepgramLanguage;
};

} // namespace norvi
