/*
 * Prints tagged console lines and builds completions that keep copies of their texts, since a
 * script may end after the caller has returned.
 */
#include "ui/history/BridgeLog.h"

#include "util/Logger.h"

namespace norvi {

void printBridge(const QString& line)
{
    Logger::print("[WebBridge] " + line);
}

Completion<Json> printOutcome(const QString& failure, const QString& success)
{
    return [failure, success](const Result<Json>& outcome) {
        if (!outcome)
            printBridge(failure + outcome.error().toString());
        else if (!success.isEmpty())
            printBridge(success);
    };
}

} // namespace norvi
