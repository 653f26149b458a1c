// Qt's locks are futexes in a library that is not instrumented, so ThreadSanitizer cannot see that work is
// handed to another thread only after it was prepared. The linker sends our calls of Qt through the functions
// here, which state the order that Qt promises, and no more.

#include "Wrap.h"

#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <sanitizer/tsan_interface.h>

#include <functional>
#include <utility>

namespace {

using Slot = QtPrivate::QSlotObjectBase;
using Job = std::function<void()>;

/// Stands in for a slot while it is queued.
class QueuedSlot : public Slot {
public:
    explicit QueuedSlot(Slot* slot)
        : Slot(&perform)
        , m_slot(slot)
    {
        __tsan_release(this);
    }

private:
    static void perform(int operation, Slot* base, QObject* receiver, void** arguments, bool*)
    {
        __tsan_acquire(base);
        auto* self = static_cast<QueuedSlot*>(base);
        if (operation == Call) {
            self->m_slot->call(receiver, arguments);
            __tsan_release(base); // the thread that posted it may be the one that drops it
        } else if (operation == Destroy) {
            self->m_slot->destroyIfLastRef();
            delete self;
        }
    }

    Slot* const m_slot;
};

class QueuedJob : public QRunnable {
public:
    QueuedJob(QThreadPool* pool, Job job)
        : m_pool(pool)
        , m_job(std::move(job))
    {
        __tsan_release(this);
    }

    void run() override
    {
        __tsan_acquire(this);
        // A pool of one runs its jobs in order, even if its thread expires between two of them.
        if (m_pool->maxThreadCount() == 1)
            __tsan_acquire(m_pool);
        std::exchange(m_job, {})();
        __tsan_release(m_pool);
    }

private:
    QThreadPool* const m_pool;
    Job m_job;
};

} // namespace

// clang-format off
WRAP(_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv,
     bool, invokeMethod, (QObject* receiver, Slot* slot, Qt::ConnectionType type, void* result))
{
    return real_invokeMethod(receiver, new QueuedSlot(slot), type, result);
}

WRAP(_ZN11QThreadPool5startESt8functionIFvvEEi, void, startJob, (QThreadPool* pool, Job job, int priority))
{
    pool->start(new QueuedJob(pool, std::move(job)), priority);
}

WRAP(_ZN11QThreadPoolD1Ev, void, destroyPool, (QThreadPool* pool))
{
    real_destroyPool(pool);
    __tsan_acquire(pool);
}

WRAP(_ZN7QThread4quitEv, void, quitThread, (QThread* thread))
{
    __tsan_release(thread);
    real_quitThread(thread);
}

WRAP(_ZN7QThread4waitE14QDeadlineTimer, bool, waitForThread, (QThread* thread, QDeadlineTimer deadline))
{
    const bool hasFinished = real_waitForThread(thread, deadline);
    if (hasFinished)
        __tsan_acquire(thread);
    return hasFinished;
}
// clang-format on
