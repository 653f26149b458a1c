#pragma once

#include "achievement/AchievementService.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class Clock;

/// The texts of the milestone journey, for the progress that it is handed.
class JourneyViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString levelTitle READ levelTitle NOTIFY changed)
    /// Empty while no level is reached.
    Q_PROPERTY(QString levelTagline READ levelTagline NOTIFY changed)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    Q_PROPERTY(QString nextLevelLine READ nextLevelLine NOTIFY changed)
    Q_PROPERTY(double progressRatio READ progressRatio NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(QVariantList timeline READ timeline NOTIFY changed)
    /// The word total could not be fetched: the progress then stands for no word, which the user may well
    /// have.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)

public:
    JourneyViewModel(AchievementProgress progress, QUrl site, const Clock& clock);

    void setProgress(AchievementProgress progress);
    void setLoadFailed(bool loadFailed);

    QString levelTitle() const;
    QString levelTagline() const;
    QString totalLine() const;
    QString nextLevelLine() const;
    double progressRatio() const { return m_progress.progressRatio; }
    bool canShare() const { return m_progress.currentLevel.has_value(); }
    QVariantList timeline() const;
    bool loadFailed() const { return m_loadFailed; }

    /// Asks for the share menu; with no active window to hold one, goes straight to the e-mail.
    Q_INVOKABLE void presentSharePicker();

signals:
    void changed();
    void shareMenuRequested(const QString& text);
    void dismissRequested();
    /// The word total is to be fetched again.
    void retryRequested();

private:
    AchievementProgress m_progress;
    const QUrl m_site;
    const Clock& m_clock;
    bool m_loadFailed = false;
};

} // namespace norvi
