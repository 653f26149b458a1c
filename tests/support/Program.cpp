/*
 * Runs other programs for the tests and gathers what they print, errors included, in one buffer.
 * The buffer grows only when output() is called, which the waiting methods do by polling.
 * outputOf() and processRunning() build on the class, the first for short commands and the second
 * to find the real process behind a launcher.
 */
#include "support/Program.h"

#include "support/Testing.h"

#include <QFileInfo>

#include <iostream>

namespace norvi {

Program::Program(const QString& path, const QStringList& arguments, const Environment& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment.asKeyValueRange())
        variables.insert(name, value);
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(path, arguments);
    EXPECT_TRUE(m_process.waitForStarted()) << "cannot start " << path.toStdString();
}

Program::~Program()
{
    m_process.terminate();
    // Three seconds to end after SIGTERM, then SIGKILL. The output is printed after this, so it
    // includes the last words.
    if (isRunning() && !m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    // What the program said, such as a sanitizer's report, is often the reason for the failure.
    if (testing::Test::HasFailure()) {
        std::cerr << m_process.program().toStdString() << " printed:\n"
                  << output().right(20000).toStdString() << '\n';
    }
}

QString Program::output()
{
    m_output += m_process.readAll();
    // The whole buffer is decoded each time, because a read may end in the middle of a multibyte
    // character.
    return QString::fromUtf8(m_output);
}

bool Program::waitForOutput(const QString& part)
{
    return waitUntil([&] { return output().contains(part); });
}

int Program::wait()
{
    const bool ended = waitUntil([this] { return !isRunning(); }, 60s);
    // UnknownError is also what Qt reports when no error has occurred; a crash or a failed start
    // sets another value.
    return ended && m_process.error() == QProcess::UnknownError ? m_process.exitCode() : -1;
}

int Program::terminate()
{
    m_process.terminate();
    return wait();
}

qint64 processRunning(Program& program, const QString& name)
{
    const auto runs = [&](qint64 id) {
        // The slash makes the whole file name count: "norvi" does not match "/bin/my-norvi".
        return QFileInfo(QString("/proc/%1/exe").arg(id)).symLinkTarget().endsWith('/' + name);
    };
    const qint64 launched = program.process().processId();
    const auto candidates = [launched] {
        // The launched process comes first, so it wins over a child that runs the same program.
        QList<qint64> ids{launched};
        const QString children = contentOf(QString("/proc/%1/task/%1/children").arg(launched));
        for (const QString& child : children.split(' ', Qt::SkipEmptyParts))
            ids.append(child.toLongLong());
        return ids;
    };
    qint64 found = 0;
    (void)waitUntil([&] {
        // Listed anew on each try, since the child may appear late. The wait also ends once the
        // program has stopped.
        const QList<qint64> ids = candidates();
        const auto match = std::ranges::find_if(ids, runs);
        found = match == ids.end() ? 0 : *match;
        return found != 0 || !program.isRunning();
    });
    return found;
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    Program running(program, arguments);
    running.wait();
    // The exit status is dropped; a failed command shows only by the error text in its output.
    return running.output().trimmed();
}

} // namespace norvi
