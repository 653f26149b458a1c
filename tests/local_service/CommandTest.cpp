#include "support/LocalServiceProgram.h"
#include "support/Paths.h"
#include "support/Testing.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>

namespace norvi {

namespace {

using testing::ElementsAre;
using testing::Not;

QString variableIn(const QString& output, const QString& name)
{
    return QRegularExpression("(?m)^" + name + "=(.*)").match(output).captured(1);
}

QString commandsEnvironment(const Program::Environment& environment = {}, const QStringList& options = {})
{
    Program service(programPath("norvi-local"), options + QStringList{"--", "env"}, environment);
    EXPECT_EQ(service.wait(), 0);
    return service.output();
}

TEST(Command, StatusBecomesTheServicesOwn)
{
    const std::pair<QStringList, int> cases[] = {
        {{"--", "sh", "-c", "exit 7", "--port"}, 7},
        {{"--", "sh", "-c", "kill -KILL $$"}, 128 + SIGKILL},
        {{"--", "/no/such/program"}, 127},
        {{"--port", "70000"}, 2},
        {{"--colour"}, 2},
        {{"--data", "/dev/null/folder"}, 1},
        {{"--help"}, 0},
    };
    for (const auto& [arguments, status] : cases)
        EXPECT_EQ(Program(programPath("norvi-local"), arguments).wait(), status)
            << qPrintable(arguments.join(' '));
}

TEST(Command, IsForwardedTheSignalThatArrived)
{
    for (const auto& [number, status] : {std::pair(SIGTERM, 41), {SIGINT, 42}}) {
        Program service(programPath("norvi-local"),
                        {"--", "sh", "-c",
                         "trap 'exit 41' TERM; trap 'exit 42' INT; echo ready; while sleep 0.1; do :; done"});
        ASSERT_TRUE(service.waitForOutput("ready"));
        kill(pid_t(service.process().processId()), number);
        EXPECT_EQ(service.wait(), status);
    }
}

TEST(Command, IsToldHowToStartTheServiceAgain)
{
    const QString program = programPath("norvi-local");
    const QString folder = QDir::homePath() + R"(/my "data")";
    const auto launcher = [](const QStringList& options) {
        return QProcess::splitCommand(variableIn(commandsEnvironment({}, options), "NORVI_LAUNCHER"));
    };
    EXPECT_THAT(launcher({}), ElementsAre(program));
    EXPECT_THAT(launcher({"--data", QDir::current().relativeFilePath(folder), "--port", "0"}),
                ElementsAre(program, "--port", "0", "--data", folder));
}

TEST(Command, KeepsAProviderThatTheUserHasCredentialsFor)
{
    const QString plain = commandsEnvironment();
    const QString ourKey = variableIn(plain, "NORVI_DEEPGRAM_API_KEY");
    EXPECT_THAT(variableIn(plain, "NORVI_DEEPGRAM_URL"), HasText("ws://127.0.0.1:"));
    EXPECT_THAT(commandsEnvironment({{"NORVI_DEEPGRAM_API_KEY", ourKey}}), HasText("NORVI_DEEPGRAM_URL"));

    const QString ownDeepgram = commandsEnvironment({{"NORVI_DEEPGRAM_API_KEY", "mine"}});
    EXPECT_EQ(variableIn(ownDeepgram, "NORVI_DEEPGRAM_API_KEY"), "mine");
    EXPECT_THAT(ownDeepgram, Not(HasText("NORVI_DEEPGRAM_URL")));
    EXPECT_THAT(ownDeepgram, HasText("NORVI_TENCENT_URL"));

    writeHomeFile(".config/lumora/settings.json", R"({"/lumora/asr/tencent_secret_key": "mine"})");
    const QString ownTencent = commandsEnvironment();
    EXPECT_THAT(ownTencent, Not(HasText("NORVI_TENCENT")));
    EXPECT_THAT(ownTencent, HasText("NORVI_DEEPGRAM_URL"));
}

TEST(Command, ASecondCopySharesTheDataButNotThePort)
{
    LocalServiceProgram first;
    const QString second = commandsEnvironment({}, {"--data", first.dataFolder()});
    EXPECT_NE(variableIn(second, "NORVI_CLOUD_URL"), first.url().toString());
    EXPECT_EQ(variableIn(second, "NORVI_DEEPGRAM_API_KEY"), first.variables()["NORVI_DEEPGRAM_API_KEY"]);

    Program clashing(programPath("norvi-local"), {"--port", QString::number(first.url().port())});
    EXPECT_EQ(clashing.wait(), 1);
    EXPECT_THAT(clashing.output(), HasText("Cannot listen"));
}

} // namespace

} // namespace norvi
