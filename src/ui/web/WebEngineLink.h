#pragma once

#include "ui/web/WebPage.h"

#include <QPointer>
#include <QVariant>

#include <map>

namespace norvi {

/// The side of a `WebPage` that faces the engine: `WebEngineHost` reports here, and does as the signals say.
class WebEngineLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a WebPage")
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)

public:
    WebEngineLink(WebPage& page, WebPageOptions options, Clock& clock);

    QString dialogTitle() const { return m_options.dialogTitle; }
    bool hasView() const { return !m_view.isNull(); }
    QVariant viewProperty(const char* name) const;
    void load(const QUrl& url);
    void evaluate(const QString& expression, Completion<Json> completion);

    Q_INVOKABLE QString bridgeScript() const;
    Q_INVOKABLE QString relayScript() const;
    /// Loads the first page.
    Q_INVOKABLE void attach(QObject* view, QObject* profile);
    Q_INVOKABLE void engineMissing();

    Q_INVOKABLE bool allows(const QUrl& url, bool isMainFrame, bool isRedirect);
    Q_INVOKABLE void loadStarted();
    Q_INVOKABLE void loadProgressed();
    /// `code` is an HTTP status, or one of the engine's negative error codes.
    Q_INVOKABLE void loadEnded(bool succeeded, int code);
    Q_INVOKABLE void chooseFile();
    Q_INVOKABLE void receive(const QString& message);
    Q_INVOKABLE void evaluated(int id, const QVariant& outcome);

signals:
    void loadRequested(const QUrl& url);
    void stopRequested();
    void fileChosen(const QString& path);
    void evaluationRequested(int id, const QString& script);

private:
    bool isOwn(const QUrl& url) const;
    bool installAuthorization(QObject& profile);
    void fail(const Error& error);
    void detach();

    WebPage& m_page;
    const WebPageOptions m_options;
    QPointer<QObject> m_view;
    Timer m_stallTimer;
    QUrl m_detour;
    bool m_hasDocument = false;
    bool m_isLoading = false;
    /// The main frame's navigation began with the "Authorization" header.
    bool m_isAuthorized = false;
    int m_lastEvaluation = 0;
    std::map<int, Completion<Json>> m_evaluations;
};

} // namespace norvi
