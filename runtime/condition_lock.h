// A lock that carries a 32-bit condition value: a thread waits, without
// holding the lock, until another thread has set the value it wants.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "runtime/lock.h"

// A condition variable made of two events and a count of waiters. The
// operations answer 0, or -1 when given a NULL condition (or lock).
class ZOVCondition {
public:
    ZOVCondition();
    ~ZOVCondition();  // closes the events if close() was not called
    ZOVCondition(const ZOVCondition&) = delete;
    ZOVCondition& operator=(const ZOVCondition&) = delete;

    // Creates the events; -1 when either cannot be created.
    static int init(ZOVCondition* condition);
    static int close(ZOVCondition* condition);
    // The caller holds `lock`; it is released while waiting and held again on return.
    static int wait(ZOVCondition* condition, ZOVLock* lock);
    static int signal(ZOVCondition* condition);
    static int broadcast(ZOVCondition* condition);

private:
    uint32_t waiters;
    ZOVLock waitersLock;
    HANDLE signalEvent;     // auto-reset: releases one waiter
    HANDLE broadcastEvent;  // manual-reset: releases every waiter until the last one resets it
};

// Taken and released only through the condition operations, so that the value
// changes only in the hands of a thread that holds the lock.
class ZOVConditionLock : private ZOVLock {
public:
    // Throws std::system_error when the events cannot be created: a condition
    // lock that cannot wake its waiters must never be handed out.
    explicit ZOVConditionLock(int32_t initialCondition);
    ~ZOVConditionLock() override;

    // Returns holding the lock with condition() == value; no time-out.
    void lockWhenCondition(int32_t value);
    // Never blocks: true (and the lock held) only when the lock was free and
    // the value matches.
    bool tryLockWhenCondition(int32_t value);
    // The caller holds the lock: stores the value, wakes every waiter, releases.
    void unlockWithCondition(int32_t value);
    // A snapshot taken without the lock.
    int32_t condition() const { return condition_.load(std::memory_order_acquire); }

private:
    // How many times lockWhenCondition looks at the value before it waits.
    static constexpr int kSpinsBeforeWaiting = 4000;

    std::atomic<int32_t> condition_;
    std::unique_ptr<ZOVCondition> conditionVariable;
};
