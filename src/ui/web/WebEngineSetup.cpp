#include "ui/web/WebEngineSetup.h"

#include "util/Logger.h"

#include <QLoggingCategory>
#include <QPluginLoader>

#include <unistd.h>

namespace norvi {

namespace {

constexpr auto kFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr auto kNoSandboxVariable = "QTWEBENGINE_DISABLE_SANDBOX";

} // namespace

void prepareWebEngine()
{
    // The engine, loaded this late, warns once that Qt::AA_ShareOpenGLContexts is not set. It needs no shared
    // context under the software renderer, and the attribute would have every start load OpenGL.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false"); // a page of start-up parameters

    QStringList flags = qEnvironmentVariable(kFlagsVariable).split(' ', Qt::SkipEmptyParts);
    flags.removeIf(
        [](const QString& flag) { return flag.contains("remote-debugging") || flag.contains("no-sandbox"); });
    // Set even when empty: without it the engine would take its flags from the command line.
    qputenv(kFlagsVariable, flags.join(' ').toLocal8Bit());
    qunsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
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
