#pragma once

#include "support/Program.h"
#include "util/Json.h"

#include <QTemporaryDir>
#include <QUrl>

namespace norvi {

/// A real norvi-local on a free port, with a data folder of its own. Name it among the test's PROGRAMS.
class LocalServiceProgram {
public:
    /// `environment` is for the service itself. Returns once it listens. A descriptor limit other than 0
    /// replaces the test's own.
    explicit LocalServiceProgram(Program::Environment environment = {}, int descriptorLimit = 0);

    /// The addresses and speech credentials that point Norvi at it.
    const Program::Environment& variables() const { return m_variables; }
    /// The same, for `ServiceAddresses::fromEnvironment`.
    QProcessEnvironment environment() const;
    QUrl url(const QString& path = {}) const;
    QString dataFolder() const { return m_data.path(); }
    Program& program() { return *m_program; }

    /// The newest sign-in code on its terminal. Waits for one that it has not given before.
    QString latestCode();
    /// Gives the token.
    QString signIn(const QString& email = "ada@example.com");
    /// Gives the reply's envelope. A null body is not sent.
    Json call(const QByteArray& method, const QString& path, const QString& token = {},
              const Json& body = {});
    Json send(const QByteArray& method, const QString& path, const QString& token,
              const QByteArray& contentType, const QByteArray& body);

    /// Sends SIGKILL, calls `meanwhile`, and starts it again on the same data. The port changes.
    void killAndRestart(const std::function<void()>& meanwhile = [] {});

private:
    void start();

    const Program::Environment m_ownEnvironment;
    const int m_descriptorLimit;
    const QTemporaryDir m_data;
    std::optional<Program> m_program;
    Program::Environment m_variables;
    qsizetype m_outputSeen = 0;
};

} // namespace norvi
