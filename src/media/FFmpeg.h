/*
 * Declares the project's way into FFmpeg: the functions are reached through a table of pointers,
 * and the headers are used for types and signatures. `load` has to succeed first; after that
 * `api()` gives the table, `check` turns the int that FFmpeg returns into a `Result`, and `Owned`
 * frees what FFmpeg allocated, again through the table. Media is read and written through `wrap`,
 * which puts an `AVIOContext` over a Qt device.
 */
#pragma once

#include "util/Error.h"

#include <QIODevice>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <memory>

// The one list of functions the table holds. Each entry must be a function that the headers above
// declare, under exactly that name, because the name is also used to look up its type. A function
// that is not listed has no member in `Functions`, so `api().name` does not compile until it is
// added here.
#define NORVI_FFMPEG_FUNCTIONS(X)                                                                            \
    X(av_channel_layout_default)                                                                             \
    X(av_dict_free)                                                                                          \
    X(av_dict_set)                                                                                           \
    X(av_find_best_stream)                                                                                   \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_get_buffer)                                                                                   \
    X(av_free)                                                                                               \
    X(av_interleaved_write_frame)                                                                            \
    X(av_log_set_level)                                                                                      \
    X(av_malloc)                                                                                             \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_rescale_ts)                                                                                  \
    X(av_packet_unref)                                                                                       \
    X(av_read_frame)                                                                                         \
    X(av_strerror)                                                                                           \
    X(av_write_trailer)                                                                                      \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_find_encoder)                                                                                  \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_open2)                                                                                         \
    X(avcodec_parameters_from_context)                                                                       \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_receive_packet)                                                                                \
    X(avcodec_send_frame)                                                                                    \
    X(avcodec_send_packet)                                                                                   \
    X(avformat_alloc_context)                                                                                \
    X(avformat_alloc_output_context2)                                                                        \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_free_context)                                                                                 \
    X(avformat_new_stream)                                                                                   \
    X(avformat_open_input)                                                                                   \
    X(avformat_write_header)                                                                                 \
    X(avio_alloc_context)                                                                                    \
    X(avio_context_free)                                                                                     \
    X(swr_alloc_set_opts2)                                                                                   \
    X(swr_convert)                                                                                           \
    X(swr_free)                                                                                              \
    X(swr_get_out_samples)                                                                                   \
    X(swr_init)

/// FFmpeg, for this folder alone. Linking it would cost every start 55 ms and 25 MB.
namespace norvi::ffmpeg {

inline constexpr auto kErrorDomain = "FFmpegErrorDomain";

// The members bear the names of the functions, so a call reads as usual after `api().`. Each is
// null until it is filled in, and calling a null pointer is undefined behaviour.
struct Functions {
// `swr_init` expands to `decltype(&::swr_init) swr_init = nullptr;`. The leading `::` picks the
// global function rather than the member being declared, and `decltype` does not evaluate its
// operand, so taking the address here creates no need to link the library.
#define NORVI_DECLARE(name) decltype(&::name) name = nullptr;
    NORVI_FFMPEG_FUNCTIONS(NORVI_DECLARE)
#undef NORVI_DECLARE
};

/// Loads the libraries the first time, on any thread. Everything below needs it to have succeeded.
Result<> load();
// Const, so that callers can use the pointers but not replace them.
const Functions& api();

// Takes the int that an FFmpeg call returned. `AVERROR(EAGAIN)` and `AVERROR_EOF` are negative as
// well, though in a send and receive loop they only mean "give me more input" and "nothing is
// left". A caller has to pick these out before it passes the status to `check`, which fails on
// them.
Error error(int status);
/// Fails on a negative status.
Result<> check(int status);

// The deleter for every `Owned`; the overload is chosen by the pointer's type. A new FFmpeg type
// needs an overload here before `Owned` can destroy it. The free functions take the address of a
// pointer in order to null it, and here that is the parameter, a copy, so the `unique_ptr` keeps
// its own books.
struct Release {
    void operator()(AVCodecContext* codec) const { api().avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { api().av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { api().av_packet_free(&packet); }
    void operator()(SwrContext* resampler) const { api().swr_free(&resampler); }
    // FFmpeg frees the two kinds of container differently: an opened input with
    // `avformat_close_input`, an output with `avformat_free_context`.
    void operator()(AVFormatContext* container) const;
    // `avio_context_free` does not free the I/O buffer, and FFmpeg may have swapped the buffer it
    // was first given for another.
    void operator()(AVIOContext* io) const;
};

// Moves but does not copy, so each object has one owner. Declare a wrapped device's
// `Owned<AVIOContext>` before the container that uses it: locals and members are destroyed in
// reverse order, so the container goes first. The device itself must outlive both.
template <typename T>
using Owned = std::unique_ptr<T, Release>;

/// Lets FFmpeg read or write an open device, so that it never interprets a name.
Owned<AVIOContext> wrap(QIODevice& device);

} // namespace norvi::ffmpeg
