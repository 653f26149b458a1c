#pragma once

#include <QPointer>

#include <utility>

namespace norvi {

/// Wraps a callback so that it does nothing once `owner` is gone: `service.fetch(tiedTo(this, [this]…))`.
template <typename Callback>
auto tiedTo(const QObject* owner, Callback callback)
{
    return [owner = QPointer(owner), callback = std::move(callback)](auto&&... arguments) {
        if (owner)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace norvi
