/*
 * Loads libpulse at run time and fills a table with the addresses of its functions. The table is
 * handed out only if every function was found, so callers need not test single pointers.
 */
#include "platform/linux/PulseLibrary.h"

#include "util/Logger.h"

#include <QLibrary>

#include <optional>

namespace norvi {

namespace {

std::optional<PulseLibrary> load()
{
    // The 0 is the library's major version, which makes this "libpulse.so.0" on Linux.
    QLibrary library("pulse", 0); // never unloaded: its threads outlive any caller
    if (!library.load()) {
        Logger::warning("Could not load libpulse: " + library.errorString());
        return std::nullopt;
    }
    PulseLibrary functions;
    bool isWhole = true;
// Goes on past a missing function, and isWhole remembers that there was one.
#define NORVI_PULSE_RESOLVE(name)                                                                            \
    functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                            \
    isWhole = isWhole && functions.name;
    NORVI_PULSE_FUNCTIONS(NORVI_PULSE_RESOLVE)
#undef NORVI_PULSE_RESOLVE
    if (!isWhole) {
        Logger::warning("This libpulse lacks functions that Norvi needs: " + library.fileName());
        return std::nullopt;
    }
    return functions;
}

const std::optional<PulseLibrary>& loaded()
{
    // A static local is initialised once, even when several threads ask together. A failed load is
    // kept too and not tried again.
    static const std::optional<PulseLibrary> library = load();
    return library;
}

} // namespace

bool hasLibpulse()
{
    return loaded().has_value();
}

const PulseLibrary& libpulse()
{
    Q_ASSERT(hasLibpulse());
    return *loaded();
}

} // namespace norvi
