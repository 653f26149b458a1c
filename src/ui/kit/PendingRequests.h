#pragma once

#include "util/Error.h"

#include <QObject>
#include <QPointer>
#include <QSet>

namespace norvi {

/// The requests of a view model that await their answer, each under the name of its action and of what it
/// acts on. While one awaits it, the same action is refused however it is asked for: a second click, Enter
/// or a screen reader's press sends nothing, and the view shows the action as busy.
class PendingRequests : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool contains(const QString& action) const { return m_pending.contains(action); }

    /// Marks the action pending, and gives the completion to send with its request, which ends it and then
    /// calls `done`, even once this has gone. None while the action is pending already: send nothing then.
    template <typename T>
    std::optional<Completion<T>> begin(const QString& action, Completion<T> done)
    {
        if (!start(action))
            return std::nullopt;
        return [self = QPointer(this), action, done = std::move(done)](Result<T> outcome) {
            if (self)
                self->finish(action);
            done(std::move(outcome));
        };
    }

signals:
    /// An action became pending, or was answered.
    void changed();

private:
    bool start(const QString& action);
    void finish(const QString& action);

    QSet<QString> m_pending;
};

} // namespace norvi
