#include "support/TestMain.h"

#include "support/Paths.h"
#include "support/Testing.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

namespace norvi {

namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        m_home.emplace();
        qputenv("HOME", m_home->path().toUtf8());
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_home.reset();
    }

    std::optional<QTemporaryDir> m_home;
};

/// A class of our own, so that its table of virtual functions is linked with the tests, and with it the calls
/// that a sanitized build puts through stand-ins of its own.
class TestApplication : public QApplication {
public:
    using QApplication::QApplication;
};

} // namespace

int runTests(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    std::signal(SIGPIPE, SIG_IGN);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    for (const QString& variable : QProcessEnvironment::systemEnvironment().keys()) {
        if (variable.startsWith("NORVI_") && !variable.startsWith("NORVI_DESKTOP"))
            qunsetenv(qPrintable(variable));
    }

    TestApplication application(argc, argv);
    QApplication::addLibraryPath(programPath({})); // the programs find their plugins beside themselves
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}

} // namespace norvi
