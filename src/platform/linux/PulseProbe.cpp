#include "platform/linux/PulseProbe.h"

#include "util/Product.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <memory>

namespace norvi {

bool PulseProbe::answers()
{
    const std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> loop(pa_mainloop_new(), pa_mainloop_free);
    if (!loop)
        return false;
    const std::unique_ptr<pa_context, void (*)(pa_context*)> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), kProductName), pa_context_unref);
    if (!context)
        return false;
    const bool isTaken = pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    pa_context_disconnect(context.get());
    return isTaken;
}

} // namespace norvi
