/*
 * Keeps the set of pending action names; a refused start changes nothing and so emits nothing.
 */
#include "ui/kit/PendingRequests.h"

namespace norvi {

bool PendingRequests::start(const QString& action)
{
    if (m_pending.contains(action))
        return false;
    m_pending.insert(action);
    emit changed();
    return true;
}

void PendingRequests::finish(const QString& action)
{
    m_pending.remove(action);
    emit changed();
}

} // namespace norvi
