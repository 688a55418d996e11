// A slim reader/writer lock and its scoped guards: the one synchronisation
// primitive of the library (registry, pools, sessions). Never re-entered.
#pragma once
#include <windows.h>

namespace marl {

class RwLock {
public:
    RwLock() { InitializeSRWLock(&lock_); }
    RwLock(const RwLock&) = delete;
    RwLock& operator=(const RwLock&) = delete;

    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }
    void lockShared() { AcquireSRWLockShared(&lock_); }
    void unlockShared() { ReleaseSRWLockShared(&lock_); }

private:
    SRWLOCK lock_;
};

class ExclusiveGuard {
public:
    explicit ExclusiveGuard(RwLock& lock) : lock_(lock) { lock_.lock(); }
    ~ExclusiveGuard() { lock_.unlock(); }
    ExclusiveGuard(const ExclusiveGuard&) = delete;
    ExclusiveGuard& operator=(const ExclusiveGuard&) = delete;

private:
    RwLock& lock_;
};

class SharedGuard {
public:
    explicit SharedGuard(RwLock& lock) : lock_(lock) { lock_.lockShared(); }
    ~SharedGuard() { lock_.unlockShared(); }
    SharedGuard(const SharedGuard&) = delete;
    SharedGuard& operator=(const SharedGuard&) = delete;

private:
    RwLock& lock_;
};

}  // namespace marl
