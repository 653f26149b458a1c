/*
 * Tells whether a sound server takes connections, by starting to connect with a throwaway context
 * and giving up at once. The main loop is never run, so nothing waits for the server's reply.
 */
#include "platform/linux/PulseProbe.h"

#include "platform/linux/PulseLibrary.h"
#include "util/Product.h"

#include <memory>

namespace norvi {

bool PulseProbe::answers()
{
    if (!hasLibpulse())
        return false;
    const std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(libpulse().pa_mainloop_new(),
                                                                    libpulse().pa_mainloop_free);
    if (!loop)
        return false;
    // Declared after the loop and so released before it, as the context uses the loop's API.
    const std::unique_ptr<pa_context, void (*)(pa_context*)> context(
        libpulse().pa_context_new(libpulse().pa_mainloop_get_api(loop.get()), kProductName),
        libpulse().pa_context_unref);
    if (!context)
        return false;
    const bool isTaken =
        libpulse().pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    libpulse().pa_context_disconnect(context.get());
    return isTaken;
}

} // namespace norvi
