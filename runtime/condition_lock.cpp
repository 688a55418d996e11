#include "runtime/condition_lock.h"

#include <system_error>

ZOVCondition::ZOVCondition() : waiters(0), signalEvent(nullptr), broadcastEvent(nullptr) {}

ZOVCondition::~ZOVCondition() { close(this); }

int ZOVCondition::init(ZOVCondition* condition) {
    if (!condition) return -1;
    condition->waiters = 0;
    condition->signalEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!condition->signalEvent) return -1;
    condition->broadcastEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!condition->broadcastEvent) return -1;
    return 0;
}

int ZOVCondition::close(ZOVCondition* condition) {
    if (!condition) return -1;
    if (condition->signalEvent) CloseHandle(condition->signalEvent);
    if (condition->broadcastEvent) CloseHandle(condition->broadcastEvent);
    condition->signalEvent = nullptr;
    condition->broadcastEvent = nullptr;
    return 0;
}

int ZOVCondition::wait(ZOVCondition* condition, ZOVLock* lock) {
    if (!condition || !lock) return -1;
    // Registered before the caller's lock goes, so a thread that changes the
    // value under that lock always sees this waiter and sets the event.
    condition->waitersLock.lock();
    ++condition->waiters;
    condition->waitersLock.unlock();

    lock->unlock();
    HANDLE events[2] = {condition->signalEvent, condition->broadcastEvent};
    // A failed wait counts as a wake-up: the caller tests its value again.
    WaitForMultipleObjects(2, events, FALSE, INFINITE);

    condition->waitersLock.lock();
    // The broadcast event stays set until every waiter registered before it
    // has left. Resetting it whenever the last waiter leaves (not only when
    // that one was released by it) also clears a broadcast that a failed wait
    // or a simultaneous signal left behind, which would otherwise make every
    // later wait return at once.
    if (--condition->waiters == 0) ResetEvent(condition->broadcastEvent);
    condition->waitersLock.unlock();

    lock->lock();
    return 0;
}

int ZOVCondition::signal(ZOVCondition* condition) {
    if (!condition) return -1;
    ZOVLockGuard guard(&condition->waitersLock);
    if (condition->waiters > 0) SetEvent(condition->signalEvent);
    return 0;
}

int ZOVCondition::broadcast(ZOVCondition* condition) {
    if (!condition) return -1;
    ZOVLockGuard guard(&condition->waitersLock);
    if (condition->waiters > 0) SetEvent(condition->broadcastEvent);
    return 0;
}

ZOVConditionLock::ZOVConditionLock(int32_t initialCondition)
    : condition_(initialCondition), conditionVariable(std::make_unique<ZOVCondition>()) {
    if (ZOVCondition::init(conditionVariable.get()) != 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "condition lock events");
    }
}

ZOVConditionLock::~ZOVConditionLock() { ZOVCondition::close(conditionVariable.get()); }

void ZOVConditionLock::lockWhenCondition(int32_t value) {
    // A hand-off is usually answered within microseconds: watch the value for
    // a short while before registering as a waiter, since every wait and wake
    // through the events is a call into the kernel (under Wine, a round trip
    // to its server). The wait below is unchanged and still decides.
    for (int spin = 0; spin < kSpinsBeforeWaiting; ++spin) {
        if (condition_.load(std::memory_order_acquire) == value) break;
        YieldProcessor();
    }
    lock();
    while (condition_.load(std::memory_order_relaxed) != value) {
        ZOVCondition::wait(conditionVariable.get(), this);
    }
}

bool ZOVConditionLock::tryLockWhenCondition(int32_t value) {
    if (!tryLock()) return false;
    if (condition_.load(std::memory_order_relaxed) == value) return true;
    unlock();
    return false;
}

void ZOVConditionLock::unlockWithCondition(int32_t value) {
    condition_.store(value, std::memory_order_release);
    ZOVCondition::broadcast(conditionVariable.get());
    unlock();
}
