/*
 * Records one dictation of a given length, shows it on the overlay and has it typed. `Outcome`
 * listens to the dictation's feedback and delivery, prints the result and ends the event loop, so
 * it must exist before the recording starts.
 */
#include "app/OverlayFeedback.h"
#include "tools/Commands.h"
#include "tools/RecordingBooth.h"

#include <QGuiApplication>

#include <cstdio>

namespace norvi::dev {

namespace {

/// For a toast to be read, and for what follows a typed text: its record, Enter, the clipboard's return.
constexpr auto kTimeToLinger = 2500ms;

/// Prints how a dictation ends, and ends the program a moment later.
class Outcome : public QObject {
public:
    Outcome(const AppSetupHelper& dictation, Clock& clock)
        : m_exit(clock)
    {
        const DictationFeedback* feedback = &dictation.feedback();
        connect(feedback, &DictationFeedback::liveTextChanged, this, [this] { m_hasText = true; });
        // Without any text there is no delivery to wait for. With one, printDelivery() ends the
        // program.
        connect(feedback, &DictationFeedback::recognizingFinished, this, [this] {
            if (!m_hasText)
                exitSoon();
        });
        connect(feedback, &DictationFeedback::toastRequested, this, [this](const QString& message) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(message));
            exitSoon();
        });
        connect(&dictation.delivery(), &TextDelivery::delivered, this, &Outcome::printDelivery);
    }

private:
    void printDelivery(const QString& text, bool wasTyped)
    {
        // Stored before exitSoon(), whose timer reads it for the exit status.
        m_wasTyped = wasTyped;
        std::fprintf(m_wasTyped ? stdout : stderr, "%s: %s\n", m_wasTyped ? "Typed" : "Could not type",
                     qUtf8Printable(text));
        exitSoon();
    }

    void exitSoon()
    {
        // The status is read when the timer fires, not when it starts, so a delivery that comes
        // while a toast lingers still counts as success.
        m_exit.start(kTimeToLinger,
                     [this] { QGuiApplication::exit(m_wasTyped ? EXIT_SUCCESS : EXIT_FAILURE); });
    }

    Timer m_exit;
    bool m_hasText = false;
    // Stays false unless a text is typed, so a toast alone ends in failure.
    bool m_wasTyped = false;
};

} // namespace

int recordCommand(const QStringList& arguments)
{
    const std::optional<std::chrono::seconds> length = RecordingBooth::lengthFrom(arguments);
    if (!length)
        return kBadUsage;

    RecordingBooth booth;
    Services& services = booth.services;
    services.settings.registerDefaultSettings();
    services.desktop.accessibility.start();
    showDictationsOn(booth.overlay, services);
    booth.overlay.showWindow();

    const Outcome outcome(services.dictation, booth.clock);
    services.dictation.recordAndRecognize(*length);
    return QGuiApplication::exec();
}

} // namespace norvi::dev
