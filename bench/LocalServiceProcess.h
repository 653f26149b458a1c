#pragma once

#include "Measures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace norvi {

/// The release norvi-local beside the bench, on data of its own, from its start until this is destroyed.
class LocalServiceProcess {
public:
    LocalServiceProcess()
    {
        // To a file, so that nothing the program writes can hold it up.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_data.filePath("log"));
        m_process.start(QCoreApplication::applicationDirPath() + "/norvi-local", {"--data", m_data.path()});
        static const QRegularExpression listening("listening on http://(\\S+)\n.*To point a shell at it",
                                                  QRegularExpression::DotMatchesEverythingOption);
        QElapsedTimer patience;
        patience.start();
        QRegularExpressionMatch match;
        while (m_process.state() != QProcess::NotRunning && patience.elapsed() < 10000) {
            if ((match = listening.match(QString::fromUtf8(output()))).hasMatch())
                break;
            m_process.waitForFinished(10);
        }
        QFile environment(m_data.filePath("environment"));
        if (!match.hasMatch() || !environment.open(QIODevice::ReadOnly))
            return;
        m_url = QUrl("ws://" + match.captured(1));
        static const QRegularExpression variable("(NORVI_\\w+)=(\\S+)");
        for (const QRegularExpressionMatch& line : variable.globalMatch(environment.readAll()))
            m_variables.insert(line.captured(1), line.captured(2));
    }

    ~LocalServiceProcess()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    Q_DISABLE_COPY_MOVE(LocalServiceProcess)

    bool isRunning() const { return m_process.state() == QProcess::Running && !m_variables.isEmpty(); }
    /// Such as "ws://127.0.0.1:40123".
    QUrl url() const { return m_url; }
    /// The address and credential variables that it wrote for a shell, such as NORVI_DEEPGRAM_API_KEY.
    QString variable(const QString& name) const { return m_variables.value(name); }

    /// What it has written so far.
    QByteArray output() const
    {
        QFile log(m_data.filePath("log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    /// In megabytes; see `memoryOf`.
    double memory(const char* kind) const { return memoryOf(m_process.processId(), kind); }

private:
    const QTemporaryDir m_data;
    QProcess m_process;
    QUrl m_url;
    QMap<QString, QString> m_variables;
};

} // namespace norvi
