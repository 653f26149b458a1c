// Qt's accessibility bridge keeps a copy of each key from the X server until the registry has seen it. It
// never frees the copy if the key's window is gone by then, as when a window closes right after a key, or if
// the program quits before the registry answers. What the delivery of such a key allocates is not counted as
// a leak.
//
// Qt calls notify() through the table of virtual functions of the application's class. That table, and with
// it the call of this stand-in, is linked with the program only when the class is one of ours, as Norvi's and
// the tests' are; a program that makes a plain QApplication is still checked as before.

#include "Wrap.h"

#include <QEvent>

#include <sanitizer/lsan_interface.h>

class QApplication;

// clang-format off
WRAP(_ZN12QApplication6notifyEP7QObjectP6QEvent,
     bool, notify, (QApplication* application, QObject* receiver, QEvent* event))
{
    if (event->spontaneous() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const __lsan::ScopedDisabler unchecked;
        return real_notify(application, receiver, event);
    }
    return real_notify(application, receiver, event);
}
// clang-format on
