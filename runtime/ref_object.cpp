#include "runtime/ref_object.h"

ZOVRefObject::ZOVRefObject() : refCount(0) {
    ZOVLockGuard guard(&lock);
    refCount = 1;
}

ZOVRefObject::~ZOVRefObject() = default;

ZOVRefObject* ZOVRefObject::retain() {
    ZOVLockGuard guard(&lock);
    ++refCount;
    return this;
}

void ZOVRefObject::release() {
    lock.lock();
    if (--refCount != 0) {
        lock.unlock();
        return;
    }
    // Destroyed with the lock held: the embedded lock's destructor sees it
    // held, leaves the section and deletes it. No other thread can be waiting,
    // since only a holder of a reference may retain.
    delete this;
}
