#pragma once

#include <QObject>

#include <memory>

namespace norvi {

/// Holds the view model of a view that comes and goes. One that is replaced lives until the event loop turns,
/// since it may be the caller, and its view has yet to let go of it.
template <typename T>
class ViewModelSlot {
public:
    T* get() const { return m_current; }

    void reset(std::unique_ptr<T> next = nullptr)
    {
        if (m_current)
            m_current->deleteLater();
        m_current = next.release();
        if (m_current)
            m_current->setParent(&m_owner);
    }

private:
    QObject m_owner;
    T* m_current = nullptr;
};

} // namespace norvi
