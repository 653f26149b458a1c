#pragma once

#include "support/NorviProgram.h"
#include "support/TargetField.h"
#include "util/Clock.h"

#include <QWebSocketServer>

#include <pulse/pulseaudio.h>
#include <xcb/xcb.h>

namespace norvi {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Like `waitUntil`, but to the millisecond. Gives how long it took, and fails the run if it never holds.
Milliseconds timeUntil(const std::function<bool()>& condition);

/// The earliest that any program can hold a chunk of the microphone: a bare capture stream of the sound
/// server, opened as Norvi opens its own and on the same source, which is resumed and timed until it holds
/// one chunk. The server's first buffer holds what it had gathered before the resumption.
class SoundServerFloor {
public:
    struct Resumption {
        Milliseconds toFirstBuffer;
        /// Of audio, in the first buffer.
        Milliseconds firstBufferLength;
        Milliseconds toFirstChunk;
    };

    SoundServerFloor();
    ~SoundServerFloor();

    /// Corks the stream again afterwards, as Norvi does.
    Resumption resume();

private:
    Q_DISABLE_COPY_MOVE(SoundServerFloor)

    void read();

    pa_threaded_mainloop* const m_loop = pa_threaded_mainloop_new();
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // Guarded by the loop's lock
    bool m_isRunning = false;
    qsizetype m_received = 0;
    std::optional<std::pair<std::chrono::steady_clock::time_point, qsizetype>> m_firstBuffer;
    std::optional<std::chrono::steady_clock::time_point> m_wholeChunk;
};

/// The release build of Norvi, against a speech server that answers at once and sends a partial text every
/// 400 ms. Keys are pressed and fields read over its own X connection, since starting xdotool takes longer
/// than what is measured.
class DictationRig {
public:
    struct Timing {
        Milliseconds toFirstAudio;
        Milliseconds toText;
    };

    DictationRig();

    /// One press, held for `length` or for just longer than an accidental touch. Fails the run unless the
    /// field gains exactly the server's answer.
    Timing dictateInto(const TargetField& field, Duration length = {});
    NorviProgram& norvi() { return *m_norvi; }

private:
    using Clock = std::chrono::steady_clock;

    void serve(QWebSocket* socket);
    /// When the field's title, which shows its text, last changed before it differed from `before`.
    Clock::time_point whenTitleChanges(const TargetField& field, const QByteArray& before);
    void sendHotkey(uint8_t eventType);
    QByteArray textOf(const TargetField& field);
    /// What the server has heard of this dictation so far.
    QByteArray words() const { return QByteArray("word ").repeated(m_partials).trimmed(); }
    /// Ends with the dictation's number, so that no text is taken for another's.
    QByteArray answer() const { return (words() + ' ' + QByteArray::number(m_dictations) + ',').trimmed(); }

    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_display{
        xcb_connect(nullptr, nullptr), &xcb_disconnect};
    QWebSocketServer m_server{{}, QWebSocketServer::NonSecureMode};
    std::optional<NorviProgram> m_norvi;
    int m_dictations = 0;
    int m_chunks = 0;
    Clock::time_point m_firstChunk;
    int m_partials = 0;
};

} // namespace norvi
