#pragma once

#include "util/Error.h"

namespace norvi {

/// Points Qt at the X server, also in a Wayland session; only "offscreen" is left as it is.
/// Must run before the application object is made, which aborts without a display.
Result<> selectDisplayServer();

bool isWaylandSession();

} // namespace norvi
