#include "runtime/errno_service.h"

#include <new>

#include "runtime/lock.h"

namespace {

// Guards the first creation, which two threads may attempt at once. Built on
// first use (thread-safe local static), so loading the library creates nothing.
ZOVLock& singletonLock() {
    static ZOVLock lock;
    return lock;
}

// Holds one reference of its own while set.
_ZOVErrnoService* singleton = nullptr;

}  // namespace

_ZOVErrnoService* _ZOVErrnoService::create() {
    ZOVLockGuard guard(&singletonLock());
    if (!singleton) {
        try {
            singleton = new _ZOVErrnoService();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    singleton->retain();
    return singleton;
}

_ZOVErrnoService::~_ZOVErrnoService() {
    // Only when a host released more references than it received.
    ZOVLockGuard guard(&singletonLock());
    if (singleton == this) singleton = nullptr;
    setErrno(0);
}
