#pragma once

namespace norvi {

class FloatingWindowController;
struct Services;

/// Makes the overlay follow every dictation, and show the toasts of the coordinator and the recorder.
void showDictationsOn(FloatingWindowController& overlay, const Services& services);

} // namespace norvi
