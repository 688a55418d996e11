#include "runtime/lock.h"

// An allocation failure of the section throws std::bad_alloc out of the
// constructor, so no object is ever left with a lock that cannot be entered.
ZOVLock::ZOVLock() : section(new CRITICAL_SECTION()), held(false) {
    InitializeCriticalSection(section.get());
}

ZOVLock::~ZOVLock() {
    if (held) {
        held = false;
        LeaveCriticalSection(section.get());
    }
    DeleteCriticalSection(section.get());
}

void ZOVLock::lock() {
    EnterCriticalSection(section.get());
    held = true;
}

bool ZOVLock::tryLock() {
    if (!TryEnterCriticalSection(section.get())) return false;
    held = true;
    return true;
}

void ZOVLock::unlock() {
    held = false;
    LeaveCriticalSection(section.get());
}
