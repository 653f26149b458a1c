#pragma once

#include "platform/linux/SingleInstance.h"
#include "util/Error.h"

namespace norvi {

/// Replaces this process by `program`, which keeps the process id: whoever started Norvi, and waits for it,
/// sees no exit. Returns only when that has failed, with `instance` claimed as before.
Error relaunch(const QString& program, SingleInstance& instance);

/// Replaces this process by the norvi-local that lies beside `program`, which then runs `program` pointed at
/// itself, and ends when it ends. Returns only when that has failed, with `instance` claimed as before.
Error relaunchBehindLocalService(const QString& program, SingleInstance& instance);

} // namespace norvi
