/*
 * Makes one long recording with the overlay showing it, and stays in the event loop until the
 * upload ends. The timer and a termination signal merely stop the recording; the manager's upload
 * signals then set the exit status. All connections to the manager are made before the recording
 * starts, so that nothing it emits on starting is missed.
 */
#include "platform/linux/TerminationSignals.h"
#include "tools/Commands.h"
#include "tools/RecordingBooth.h"

#include <QGuiApplication>

#include <cstdio>

namespace norvi::dev {

namespace {

using Manager = LongRecordingManager;

// Connects before it shows the overlay. The overlay is the context of each connection, so they end
// with it.
void showOnOverlay(const Manager& manager, const AudioRecorder& recorder, FloatingWindowController& overlay)
{
    QObject::connect(&manager, &Manager::recordingDurationChanged, &overlay, [&overlay](double seconds) {
        overlay.longRecordingDuration = seconds;
        overlay.contentView().updateLongRecordingTime(false, seconds);
    });
    QObject::connect(&manager, &Manager::audioSamplesReceived, &overlay,
                     &FloatingWindowController::updateWaveform);
    QObject::connect(&manager, &Manager::processingStarted, &overlay,
                     &FloatingWindowController::showLongRecordingProcessing);
    QObject::connect(&recorder, &AudioRecorder::toastRequested, &overlay,
                     &FloatingWindowController::showToast);
    overlay.showWindow();
    overlay.enterLongRecordingMode();
}

// Stopping the recording does not end the program; one of these two signals does.
void exitWithTheUpload(const Manager& manager)
{
    QObject::connect(&manager, &Manager::longRecordingUploadSuccess, [] { QGuiApplication::exit(); });
    QObject::connect(&manager, &Manager::uploadFailed, [](const QString&, const QString& reason) {
        std::fprintf(stderr, "The recording was not uploaded: %s\n", qUtf8Printable(reason));
        QGuiApplication::exit(EXIT_FAILURE);
    });
}

} // namespace

int longRecordCommand(const QStringList& arguments)
{
    const std::optional<std::chrono::seconds> length = RecordingBooth::lengthFrom(arguments);
    if (!length)
        return kBadUsage;

    const TerminationSignals termination;
    RecordingBooth booth;
    Services& services = booth.services;
    Manager& manager = services.longRecordings();
    showOnOverlay(manager, services.recorder, booth.overlay);
    exitWithTheUpload(manager);

    manager.startRecording();
    // Checked before exec(): without a recording, no upload would follow to end the event loop.
    if (!services.recorder.isRecording()) {
        std::fputs("The microphone cannot be recorded.\n", stderr);
        return EXIT_FAILURE;
    }
    booth.clock.after(*length, &manager, [&] { manager.stopRecording(); });
    // Ends the recording early. After that it ends the upload, which the history page resumes.
    QObject::connect(&termination, &TerminationSignals::received, &manager, [&] {
        // The first signal stops the recording, and a later one gives up the upload with a
        // failure.
        manager.isRecording() ? manager.stopRecording() : QGuiApplication::exit(EXIT_FAILURE);
    });
    return QGuiApplication::exec();
}

} // namespace norvi::dev
