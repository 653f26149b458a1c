/*
 * Reads one audio file, has the local service recognize it and prints the text, or the error on
 * stderr. The service answers through a callback, which a local event loop turns into a plain
 * return value.
 */
#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/LocalASRService.h"
#include "local_asr/ModelPathManager.h"
#include "tools/Commands.h"
#include "util/Files.h"

#include <QEventLoop>

#include <cstdio>

namespace norvi::dev {

namespace {

Result<QString> recognize(const QByteArray& audio)
{
    Settings settings;
    AvailableModelsManager catalogue;
    const ModelPathManager paths(catalogue, settings);
    LocalASRService service(settings, paths);

    QEventLoop loop;
    std::optional<Result<QString>> text;
    service.recognizeAudio(audio, [&](Result<QString> result) {
        text = std::move(result);
        loop.quit();
    });
    // The callback may have run already, within recognizeAudio(). Its quit() would then have come
    // before exec(), which would wait forever.
    if (!text)
        loop.exec();
    return *text;
}

} // namespace

int recognizeCommand(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return kBadUsage;

    // A file that cannot be read skips the recognition, and both kinds of error end in the same
    // message.
    const Result<QString> text = readFile(arguments.first()).and_then(recognize);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(arguments.first()),
                     qUtf8Printable(text.error().description));
        return EXIT_FAILURE;
    }
    std::puts(qUtf8Printable(*text));
    return EXIT_SUCCESS;
}

} // namespace norvi::dev
