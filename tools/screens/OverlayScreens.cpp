/*
 * Shows the floating overlay in its various states, reached by calling the controller's own
 * methods with sample text in place of speech. Each entry wraps its steps in a function that
 * builds a fresh overlay on the stage, shows it, runs the steps and picks the window to present.
 */
#include "tools/Screens.h"
#include "ui/overlay/FloatingWindowController.h"

#include <QCoreApplication>

namespace norvi::dev {

namespace {

using Overlay = FloatingWindowController;

// `steps` is a plain function pointer, so the lambdas passed here can't capture anything.
auto overlayAfter(void (*steps)(Overlay&))
{
    return [steps](Stage& stage) -> QQuickWindow& {
        Services& services = stage.services();
        auto& overlay =
            stage.keep<Overlay>(stage.views(), services.settings, services.desktop.workspace,
                                services.desktop.accessibility, services.permissions, stage.clock());
        overlay.showWindow();
        steps(overlay);
        // Delivers what the steps have posted to the overlay now, rather than when the event loop
        // next runs, so that the choice below sees its effect.
        QCoreApplication::sendPostedEvents(&overlay);
        // A toast has a window of its own, which is preferred while there is one. "overlay-toast"
        // asks for an hour, so that it is still there when the picture is taken.
        return overlay.currentToastWindow() ? *overlay.currentToastWindow() : overlay.window();
    };
}

} // namespace

Screens overlayScreens()
{
    return {
        {"overlay-idle", overlayAfter([](Overlay&) {})},
        {"overlay-listening", overlayAfter([](Overlay& overlay) {
             overlay.startLiveRecording();
             overlay.updateLiveText({});
         })},
        {"overlay-live", overlayAfter([](Overlay& overlay) {
             overlay.startLiveRecording();
             overlay.updateLiveText("Good morning 你好");
         })},
        {"overlay-processing", overlayAfter([](Overlay& overlay) {
             overlay.startLiveRecording();
             overlay.updateLiveText("Good morning, how are you today?");
             overlay.notifyLiveRecordingStoppedCapturing();
         })},
        {"overlay-recording", overlayAfter([](Overlay& overlay) { overlay.startRecording(); })},
        {"overlay-recognizing", overlayAfter([](Overlay& overlay) { overlay.startRecognizing(); })},
        {"overlay-long-recording", overlayAfter([](Overlay& overlay) {
             overlay.enterLongRecordingMode();
             overlay.contentView().updateLongRecordingTime(false, 65);
         })},
        {"overlay-toast",
         overlayAfter([](Overlay& overlay) { overlay.showToast("这次没听清，我们再来一次", 1h); })},
    };
}

} // namespace norvi::dev
