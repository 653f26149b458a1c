#pragma once

#include "util/Error.h"

namespace norvi {

/// Has the desktop start Norvi when the user logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    /// Asks afresh: the user can also switch it off in the desktop's own settings.
    virtual bool isEnabled() const = 0;
    virtual Result<> setEnabled(bool enabled) = 0;
};

} // namespace norvi
