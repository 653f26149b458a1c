#pragma once

#include "ui/web/RequestHook.h"

namespace norvi {

/// Whatever the environment asks for, the engine gets no debugging port and keeps its sandbox, except for
/// root, as whom it would end the program. Must run before the engine is loaded.
void prepareWebEngine();

/// Brings the engine into the process. Null, after a log line, when the plugin is missing.
RequestHook* loadRequestHook();

} // namespace norvi
