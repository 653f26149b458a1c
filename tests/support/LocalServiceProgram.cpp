/*
 * Runs norvi-local as a child process, learns from a script in its data folder how to reach it,
 * and talks to it over HTTP. start() serves both the constructor and killAndRestart(), and reads
 * the variables anew each time, so a url() obtained before a restart may no longer work. Signing
 * in requests a code, picks it out of the program's output and trades it for a token.
 */
#include "support/LocalServiceProgram.h"

#include "support/Paths.h"
#include "support/Testing.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace norvi {

LocalServiceProgram::LocalServiceProgram(Program::Environment environment, int descriptorLimit)
    : m_ownEnvironment(std::move(environment))
    , m_descriptorLimit(descriptorLimit)
{
    start();
}

QProcessEnvironment LocalServiceProgram::environment() const
{
    QProcessEnvironment environment;
    for (const auto& [name, value] : m_variables.asKeyValueRange())
        environment.insert(name, value);
    return environment;
}

QUrl LocalServiceProgram::url(const QString& path) const
{
    return m_variables["NORVI_CLOUD_URL"] + path;
}

QString LocalServiceProgram::latestCode()
{
    // The newline at the end keeps a half-printed code from matching.
    static const QRegularExpression line(R"(Sign-in code for \S+: (\d+)\n)");
    QRegularExpressionMatch match;
    // m_outputSeen is where the last code given ended. If that is 120, the old match at 90 is
    // refused and one at 120 or later is taken. Without a match the index is -1, which is refused
    // too.
    const auto hasNewCode = [&] { return m_program->output().lastIndexOf(line, &match) >= m_outputSeen; };
    EXPECT_TRUE(waitUntil(hasNewCode)) << "no new sign-in code";
    // capturedEnd() is -1 when nothing matched; the maximum keeps the position from moving back.
    m_outputSeen = std::max(m_outputSeen, match.capturedEnd());
    return match.captured(1);
}

QString LocalServiceProgram::signIn(const QString& email)
{
    // Skips codes printed earlier, so that latestCode() waits for the one requested next.
    m_outputSeen = m_program->output().size();
    call("POST", "/auth/email/code", {}, {{"email", email}});
    const Json reply = call("POST", "/auth/login/email", {}, {{"email", email}, {"code", latestCode()}});
    EXPECT_EQ(reply.value("code", -1), 0) << reply;
    return reply.value("/data/token"_json_pointer, QString());
}

Json LocalServiceProgram::call(const QByteArray& method, const QString& path, const QString& token,
                               const Json& body)
{
    return send(method, path, token, "application/json", body.is_null() ? QByteArray() : encodeJson(body));
}

Json LocalServiceProgram::send(const QByteArray& method, const QString& path, const QString& token,
                               const QByteArray& contentType, const QByteArray& body)
{
    QNetworkRequest request(url(path));
    request.setRawHeader("Content-Type", contentType);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 90s))
        << "no reply to " << path.toStdString();
    // Read here because the reply belongs to `network` and goes with it. The HTTP status is not
    // looked at, and a body that is not JSON gives an empty object.
    return parseJson(reply->readAll()).value_or(Json::object());
}

void LocalServiceProgram::killAndRestart(const std::function<void()>& meanwhile)
{
    m_program->process().kill();
    // The old process has to end before meanwhile() runs, so that the two do not use the data
    // folder at once.
    m_program->wait();
    meanwhile();
    start();
}

void LocalServiceProgram::start()
{
    const QString script = dataFolder() + "/environment";
    // The new process has an output of its own that starts empty; the old position would hide its
    // first codes.
    m_outputSeen = 0;
    const QStringList arguments{programPath("norvi-local"), "--data", dataFolder()};
    if (m_descriptorLimit > 0)
        m_program.emplace("prlimit",
                          QStringList{QString("--nofile=%1").arg(m_descriptorLimit), "--"} + arguments,
                          m_ownEnvironment);
    else
        m_program.emplace(arguments.first(), arguments.mid(1), m_ownEnvironment);
    // The script's path in the output is the sign that the script can be read. On failure this
    // leaves start() alone, and the variables stay as they were.
    ASSERT_TRUE(m_program->waitForOutput(script)) << m_program->output().toStdString();

    static const QRegularExpression assignment(R"(export (\w+)=(.*))");
    for (const QRegularExpressionMatch& match : assignment.globalMatch(QString(contentOf(script))))
        m_variables.insert(match.captured(1), match.captured(2));
}

} // namespace norvi
