#pragma once

#include "support/NorviProgram.h"
#include "support/TargetField.h"

#include <QWebSocketServer>

#include <xcb/xcb.h>

namespace norvi {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Like `waitUntil`, but to the millisecond. Gives how long it took, and fails the run if it never holds.
Milliseconds timeUntil(const std::function<bool()>& condition);

/// The release build of Norvi, against a speech server that answers at once. Keys are pressed and fields read
/// over its own X connection, since starting xdotool takes longer than what is measured.
class DictationRig {
public:
    struct Timing {
        Milliseconds toFirstAudio;
        Milliseconds toText;
    };

    DictationRig();

    /// One short press. Fails the run unless the field gains exactly the server's answer.
    Timing dictateInto(const TargetField& field);
    NorviProgram& norvi() { return *m_norvi; }

private:
    void serve(QWebSocket* socket);
    void sendHotkey(uint8_t eventType);
    QByteArray textOf(const TargetField& field);
    QByteArray answer() const { return QByteArray::number(m_dictations) + ','; }

    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_display{
        xcb_connect(nullptr, nullptr), &xcb_disconnect};
    QWebSocketServer m_server{{}, QWebSocketServer::NonSecureMode};
    std::optional<NorviProgram> m_norvi;
    int m_dictations = 0;
    int m_chunks = 0;
};

} // namespace norvi
