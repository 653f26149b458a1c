/*
 * Turns one list of function names into a table of pointers to libpulse's functions, so the
 * library can be loaded while the program runs. NORVI_PULSE_FUNCTIONS applies the macro it is
 * given to each name: once here to declare the members, and once in the loader to look them up, so
 * the two cannot drift apart. Types, constants and signatures still come from libpulse's own
 * header, which is needed to compile. Calls are written as libpulse().pa_strerror(code), and only
 * after hasLibpulse() has returned true.
 */
#pragma once

#include <pulse/pulseaudio.h>

namespace norvi {

// Each function of libpulse that Norvi calls, once.
#define NORVI_PULSE_FUNCTIONS(X)                                                                             \
    X(pa_channel_map_init_extend)                                                                            \
    X(pa_context_connect)                                                                                    \
    X(pa_context_disconnect)                                                                                 \
    X(pa_context_errno)                                                                                      \
    X(pa_context_get_server_info)                                                                            \
    X(pa_context_get_source_info_list)                                                                       \
    X(pa_context_get_state)                                                                                  \
    X(pa_context_new)                                                                                        \
    X(pa_context_set_default_source)                                                                         \
    X(pa_context_set_state_callback)                                                                         \
    X(pa_context_set_subscribe_callback)                                                                     \
    X(pa_context_subscribe)                                                                                  \
    X(pa_context_unref)                                                                                      \
    X(pa_cvolume_set)                                                                                        \
    X(pa_mainloop_free)                                                                                      \
    X(pa_mainloop_get_api)                                                                                   \
    X(pa_mainloop_new)                                                                                       \
    X(pa_operation_unref)                                                                                    \
    X(pa_proplist_gets)                                                                                      \
    X(pa_sample_spec_valid)                                                                                  \
    X(pa_stream_connect_playback)                                                                            \
    X(pa_stream_connect_record)                                                                              \
    X(pa_stream_cork)                                                                                        \
    X(pa_stream_disconnect)                                                                                  \
    X(pa_stream_drain)                                                                                       \
    X(pa_stream_drop)                                                                                        \
    X(pa_stream_flush)                                                                                       \
    X(pa_stream_get_sample_spec)                                                                             \
    X(pa_stream_get_state)                                                                                   \
    X(pa_stream_is_corked)                                                                                   \
    X(pa_stream_new)                                                                                         \
    X(pa_stream_peek)                                                                                        \
    X(pa_stream_set_read_callback)                                                                           \
    X(pa_stream_set_state_callback)                                                                          \
    X(pa_stream_unref)                                                                                       \
    X(pa_stream_write)                                                                                       \
    X(pa_strerror)                                                                                           \
    X(pa_sw_volume_from_linear)                                                                              \
    X(pa_threaded_mainloop_free)                                                                             \
    X(pa_threaded_mainloop_get_api)                                                                          \
    X(pa_threaded_mainloop_lock)                                                                             \
    X(pa_threaded_mainloop_new)                                                                              \
    X(pa_threaded_mainloop_set_name)                                                                         \
    X(pa_threaded_mainloop_start)                                                                            \
    X(pa_threaded_mainloop_stop)                                                                             \
    X(pa_threaded_mainloop_unlock)                                                                           \
    X(pa_usec_to_bytes)

/// The functions of libpulse. The library is loaded when Norvi first speaks to the sound server, not at
/// start, which it would slow by the dozen libraries that come with it, sound file codecs among them.
struct PulseLibrary {
// For pa_stream_new this yields a member of the same name, of type decltype(&::pa_stream_new),
// that starts as null. Calls through it are therefore checked against the header's signature like
// direct calls. The leading "::" names the library's function, as the bare name would be confused
// with the member being declared. decltype evaluates nothing, so this alone creates no need to
// link against the library.
#define NORVI_PULSE_POINTER(name) decltype(&::name) name = nullptr;
    // To call another function of libpulse, add its name to the list; without that the member does
    // not exist and the call does not compile. Each added name is also a demand on the user's
    // system: a libpulse that lacks a single one is turned down as a whole, and hasLibpulse()
    // returns false. Functions that only newer releases have would thus shut out older ones
    // altogether.
    NORVI_PULSE_FUNCTIONS(NORVI_PULSE_POINTER)
#undef NORVI_PULSE_POINTER
};

/// Loads libpulse the first time it is asked. False, with a warning logged once, where it cannot be loaded;
/// before anything else of libpulse is called, this has said yes.
bool hasLibpulse();
// Gives the one table that the whole process shares, which callbacks on the loop's thread use as
// well. The reference stays valid after the call, since the table is a static that is filled once
// and constant from then on. That hasLibpulse() said yes is a precondition: it is asserted here,
// not reported as an error. Code that was handed a loop, a context or a stream need not ask again,
// because such an object can only have come from a library that was loaded.
const PulseLibrary& libpulse();

} // namespace norvi
