#pragma once

#include "util/Json.h"

namespace norvi {

/// A line for the console, under the tag of the history page's bridge.
void printBridge(const QString& line);

/// A completion that prints how a script ended: `failure` with the error, or `success` unless it is empty.
Completion<Json> printOutcome(const QString& failure, const QString& success = {});

} // namespace norvi
