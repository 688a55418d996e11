// A mutual-exclusion lock with the semantics of a Win32 critical section
// (blocking, no time-out, re-entrant by its holder), and its scoped guard.
#pragma once
#include <windows.h>

#include <memory>

class ZOVLock {
public:
    ZOVLock();
    virtual ~ZOVLock();
    ZOVLock(const ZOVLock&) = delete;
    ZOVLock& operator=(const ZOVLock&) = delete;

    void lock();
    bool tryLock();
    void unlock();

private:
    // Kept on the heap so that the lock's address can move with its owner's
    // layout without moving the section the system knows about.
    std::unique_ptr<CRITICAL_SECTION> section;
    // Set once the section was entered; tells the destructor whether the
    // destroying thread still holds it. A plain flag, not an owner.
    bool held;
};

class ZOVLockGuard {
public:
    explicit ZOVLockGuard(ZOVLock* lock) : lock_(lock) { lock_->lock(); }
    ~ZOVLockGuard() { lock_->unlock(); }
    ZOVLockGuard(const ZOVLockGuard&) = delete;
    ZOVLockGuard& operator=(const ZOVLockGuard&) = delete;

private:
    ZOVLock* lock_;
};
