#include "ui/web/WebEngineSetup.h"

#include "util/Logger.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPluginLoader>

#include <unistd.h>

// Qt's own, by which its modules share one OpenGL context. It has no public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace norvi {

namespace {

constexpr auto kFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr auto kNoSandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";
// Without it the engine never builds a page's accessibility tree on Linux. With it, it builds one only while
// Qt's accessibility is active, that is while the desktop has assistive technology turned on.
constexpr auto kAccessibilityVariable = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

/// The context that the engine looks for as it loads. Qt::AA_ShareOpenGLContexts would have the application
/// object make it, and so load OpenGL at every start.
void shareAnOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

void prepareWebEngine()
{
    shareAnOpenGLContext();
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false"); // a page of start-up parameters

    QStringList flags = qEnvironmentVariable(kFlagsVariable).split(' ', Qt::SkipEmptyParts);
    flags.removeIf(
        [](const QString& flag) { return flag.contains("remote-debugging") || flag.contains("no-sandbox"); });
    // Set even when empty: without it the engine would take its flags from the command line.
    qputenv(kFlagsVariable, flags.join(' ').toLocal8Bit());
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
    qputenv(kAccessibilityVariable, "1");
    if (geteuid() == 0)
        qputenv(kNoSandboxVariable, "1");
    else
        qunsetenv(kNoSandboxVariable);
}

RequestHook* loadRequestHook()
{
    QPluginLoader plugin("norvi-request-hook");
    auto* hook = qobject_cast<RequestHook*>(plugin.instance());
    if (!hook)
        Logger::error("[WebPage] Cannot load norvi-request-hook: " + plugin.errorString());
    return hook;
}

} // namespace norvi
