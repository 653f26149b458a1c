#include "support/TestMain.h"

#include <QByteArray>

int main(int argc, char** argv)
{
    // Out of reach of the developer's own desktop, keyring and microphone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    qputenv("LC_ALL", "C.UTF-8");
    return norvi::runTests(argc, argv);
}
