/*
 * Loads the FFmpeg libraries at run time, looks up their functions by name, and connects FFmpeg's
 * I/O to Qt devices. load() must have succeeded before anything else here is used, because the
 * rest reaches FFmpeg through the table that api() returns. Status codes become errors through
 * check(), and the release operators free what the owning pointers hold.
 */
#include "media/FFmpeg.h"

#include <QLibrary>

#include <array>

namespace norvi::ffmpeg {

namespace {

constexpr int kIoBufferSize = 32 * 1024;

// The libraries are listed so that those needed by others load first. Destroying a QLibrary does
// not unload it, so the function pointers stay valid after the return.
Result<Functions> resolveFunctions()
{
    // The versions are those of the headers, whose structures the libraries must share.
    std::array libraries{
        QLibrary("avutil", LIBAVUTIL_VERSION_MAJOR), QLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
        QLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR), QLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR)};
    const auto unavailable = [](const QString& reason) {
        return failure(Error::make(kErrorDomain, AVERROR(ENOSYS), "FFmpeg could not be loaded: " + reason));
    };
    for (QLibrary& library : libraries) {
        if (!library.load())
            return unavailable(library.errorString());
    }
    // Searches all the libraries, since the list of functions does not say which one holds a name.
    const auto resolve = [&libraries](const char* name) -> QFunctionPointer {
        for (QLibrary& library : libraries) {
            if (const QFunctionPointer function = library.resolve(name))
                return function;
        }
        return nullptr;
    };

    Functions functions;
#define NORVI_RESOLVE(name)                                                                                  \
    functions.name = reinterpret_cast<decltype(functions.name)>(resolve(#name));                             \
    if (!functions.name)                                                                                     \
        return unavailable("it lacks " #name);
    NORVI_FFMPEG_FUNCTIONS(NORVI_RESOLVE)
#undef NORVI_RESOLVE

    functions.av_log_set_level(AV_LOG_QUIET);
    return functions;
}

const Result<Functions>& functions()
{
    // Resolved once, even if several threads arrive together. A failure is kept as well, and later
    // calls get it without another attempt.
    static const Result<Functions> resolved = resolveFunctions();
    return resolved;
}

int readDevice(void* device, uint8_t* bytes, int size)
{
    const qint64 count = static_cast<QIODevice*>(device)->read(reinterpret_cast<char*>(bytes), size);
    // A read error and the end of the data look the same to FFmpeg.
    return count > 0 ? int(count) : AVERROR_EOF;
}

// Whether the bytes are constant depends on FFmpeg's version.
template <typename Byte>
int writeDevice(void* device, Byte* bytes, int size)
{
    const qint64 count = static_cast<QIODevice*>(device)->write(reinterpret_cast<const char*>(bytes), size);
    // A partial write counts as an I/O error.
    return count == size ? size : AVERROR(EIO);
}

int64_t seekDevice(void* opaque, int64_t offset, int origin)
{
    auto& device = *static_cast<QIODevice*>(opaque);
    // FFmpeg asks for the size through this flag, and nothing is moved. Otherwise only absolute
    // positions from zero up to the size are accepted.
    if (origin & AVSEEK_SIZE)
        return device.size();
    if ((origin & ~AVSEEK_FORCE) != SEEK_SET || offset < 0 || offset > device.size() || !device.seek(offset))
        return AVERROR(EINVAL);
    return offset;
}

} // namespace

Result<> load()
{
    return functions().map([](const Functions&) {});
}

// Needs a successful load(); without one there is no table to return.
const Functions& api()
{
    return *functions();
}

Error error(int status)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    api().av_strerror(status, text.data(), text.size());
    return Error::make(kErrorDomain, status, QString::fromUtf8(text.data()));
}

Result<> check(int status)
{
    if (status < 0)
        return failure(error(status));
    return {};
}

// Only an input has its input format set, and it must be closed; an output context is just freed.
void Release::operator()(AVFormatContext* container) const
{
    if (container->iformat)
        api().avformat_close_input(&container);
    else
        api().avformat_free_context(container);
}

// The buffer is taken from the context because FFmpeg may have replaced the one given in wrap().
// Freeing the context does not free it.
void Release::operator()(AVIOContext* io) const
{
    api().av_free(io->buffer);
    api().avio_context_free(&io);
}

// The device is borrowed and must outlive the result. It must also be open already, because
// whether it is writable is asked only here.
Owned<AVIOContext> wrap(QIODevice& device)
{
    auto* buffer = static_cast<uint8_t*>(q_check_ptr(api().av_malloc(kIoBufferSize)));
    return Owned<AVIOContext>(q_check_ptr(api().avio_alloc_context(
        buffer, kIoBufferSize, device.isWritable(), &device, readDevice, writeDevice, seekDevice)));
}

} // namespace norvi::ffmpeg
