#pragma once

#include "platform/KeyCode.h"

#include <QString>

namespace norvi {

QString displayLabel(KeyCode key);

} // namespace norvi
