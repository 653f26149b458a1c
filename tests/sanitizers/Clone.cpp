// QProcess starts a program in a child that borrows the parent's memory. ThreadSanitizer takes every clone
// for a fork, and would reset the parent's own state in that child. So the child gets a copy instead.

#include <linux/sched.h>

#include <array>
#include <cstddef>

extern "C" {

using Entry = int (*)(void*);

int __interceptor_clone(Entry entry, void* stack, int flags, void* argument, int* parent, void* tls,
                        int* child);

int clone(Entry entry, void* stack, int flags, void* argument, int* parent, void* tls, int* child)
{
    if (flags & CLONE_VFORK) {
        // Qt's is too small for the sanitizer. Only the child's copy is ever written.
        alignas(64) static std::array<std::byte, 1 << 20> largerStack;
        stack = largerStack.data() + largerStack.size();
        flags &= ~CLONE_VM;
    }
    return __interceptor_clone(entry, stack, flags, argument, parent, tls, child);
}

} // extern "C"
