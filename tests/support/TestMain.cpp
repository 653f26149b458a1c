#include "support/TestMain.h"

#include "support/Paths.h"
#include "support/Testing.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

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

class TestApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
#if defined(__has_feature) && __has_feature(address_sanitizer)
        // Qt's accessibility bridge keeps a copy of each key from the X server until the registry has seen
        // it, and never frees the copy if its window is gone by then, as when a test closes or restarts a
        // window right after a key. What the delivery of such a key allocates is not counted as a leak.
        if (event->spontaneous()
            && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            const __lsan::ScopedDisabler unchecked;
            return QApplication::notify(receiver, event);
        }
#endif
        return QApplication::notify(receiver, event);
    }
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
