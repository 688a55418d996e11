#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/condition_lock.h"
#include "runtime/thread.h"
#include "support/progress.h"

namespace {

using namespace std::chrono_literals;

// Long enough for a thread that was wrongly woken to have returned.
constexpr auto kSettle = 150ms;
// What a thread that should get on may take on a loaded machine before it
// counts as stuck.
constexpr auto kStuck = 60s;

template <class Done>
bool eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kStuck;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
bool eventually(const std::atomic<bool>& flag) {
    return eventually([&] { return flag.load(); });
}

// A thread that blocks in lockWhenCondition(value), records what it saw and
// gives the lock back with the same value.
class Waiter {
public:
    Waiter(ZOVConditionLock& lock, int32_t value)
        : thread_([this, &lock, value] {
              lock.lockWhenCondition(value);
              seen = lock.condition();
              returned = true;
              lock.unlockWithCondition(value);
          }) {}
    ~Waiter() { thread_.join(); }
    std::atomic<bool> returned{false};
    std::atomic<int32_t> seen{-100};

private:
    std::thread thread_;
};

// Another thread takes the lock whatever its value and sets `to`.
void setFromAnotherThread(ZOVConditionLock& lock, int32_t to) {
    std::thread([&] {
        lock.lockWhenCondition(lock.condition());
        lock.unlockWithCondition(to);
    }).join();
}

TEST(ConditionLock, LockWhenConditionOfTheCurrentValueReturnsAtOnceHoldingTheLock) {
    ZOVConditionLock lock(5);
    lock.lockWhenCondition(5);
    bool otherGot = true;
    std::thread([&] { otherGot = lock.tryLockWhenCondition(5); }).join();
    EXPECT_FALSE(otherGot) << "the first thread holds the lock";
    lock.unlockWithCondition(5);
    EXPECT_EQ(lock.condition(), 5);
}

TEST(ConditionLock, AWaiterStaysBlockedThroughOtherValuesAndWakesForItsOwn) {
    ZOVConditionLock lock(-1);
    Waiter waiter(lock, 2);
    std::this_thread::sleep_for(kSettle);
    for (int32_t other : {0, 3}) {
        setFromAnotherThread(lock, other);
        std::this_thread::sleep_for(kSettle);
        EXPECT_FALSE(waiter.returned) << "woke for " << other;
    }
    setFromAnotherThread(lock, 2);
    ASSERT_TRUE(eventually(waiter.returned));
    EXPECT_EQ(waiter.seen, 2);
}

TEST(ConditionLock, OfTwoWaitersOnlyTheOneWhoseValueIsSetReturns) {
    ZOVConditionLock lock(0);
    Waiter forTwo(lock, 2);
    Waiter forThree(lock, 3);
    std::this_thread::sleep_for(kSettle);
    setFromAnotherThread(lock, 2);
    ASSERT_TRUE(eventually(forTwo.returned));
    std::this_thread::sleep_for(kSettle);
    EXPECT_FALSE(forThree.returned);
    setFromAnotherThread(lock, 3);
    ASSERT_TRUE(eventually(forThree.returned));
    EXPECT_EQ(forThree.seen, 3);
}

TEST(ConditionLock, AValueSetWhileNobodyWaitsIsFoundByALaterLock) {
    ZOVConditionLock lock(255);
    lock.lockWhenCondition(255);
    lock.unlockWithCondition(-1);
    std::atomic<bool> done{false};
    std::thread([&] {
        lock.lockWhenCondition(-1);
        lock.unlockWithCondition(0);
        done = true;
    }).join();
    EXPECT_TRUE(done);
    EXPECT_EQ(lock.condition(), 0);
}

TEST(ConditionLock, TryLockWhenConditionNeverBlocks) {
    ZOVConditionLock lock(1);
    EXPECT_FALSE(lock.tryLockWhenCondition(2));
    bool otherGot = false;
    std::thread([&] {
        otherGot = lock.tryLockWhenCondition(1);
        if (otherGot) lock.unlockWithCondition(1);
    }).join();
    EXPECT_TRUE(otherGot) << "a refused try must leave the lock free";

    ASSERT_TRUE(lock.tryLockWhenCondition(1));
    // A try that blocked would wait for this thread's unlock, which comes only
    // once the try has answered or counts as stuck.
    std::atomic<bool> answered{false};
    std::thread other([&] {
        otherGot = lock.tryLockWhenCondition(1);
        answered = true;
    });
    EXPECT_TRUE(eventually(answered)) << "the try blocked";
    lock.unlockWithCondition(1);
    other.join();
    EXPECT_FALSE(otherGot) << "held by this thread";
}

// Threads in a ring pass the value on: thread i waits for i and sets i + 1.
// Every change wakes the waiters of the other values too, which must go back
// to waiting; a wake-up that is lost stops the ring for good. A loaded machine
// may hold the ring up for a while, so only a long stall counts as a stop.
TEST(ConditionLock, NoWakeUpIsLostInAHundredThousandTightHandOffs) {
    constexpr int kThreads = 3;
    constexpr long kHandOffs = 100000;
    struct Ring {
        ZOVConditionLock lock{0};
        std::atomic<long> handOffs{0};
    };
    // Leaked on a hang, so that blocked threads never touch freed memory.
    auto* ring = new Ring();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([ring, i] {
            for (;;) {
                ring->lock.lockWhenCondition(i);
                long done = ring->handOffs.load();
                if (done >= kHandOffs) {
                    ring->lock.unlockWithCondition((i + 1) % kThreads);
                    return;
                }
                ring->handOffs = done + 1;
                ring->lock.unlockWithCondition((i + 1) % kThreads);
            }
        });
    }
    const zovtest::Progress progress =
        zovtest::watchProgress([ring] { return ring->handOffs >= kHandOffs; }, {&ring->handOffs});
    if (progress != zovtest::Progress::Reached) {
        std::fprintf(stderr, "the ring %s after %ld hand-offs\n", zovtest::progressText(progress),
                     ring->handOffs.load());
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(ring->handOffs, kHandOffs);
    delete ring;
}

TEST(Condition, NullConditionOrLockAnswersMinusOne) {
    ZOVLock lock;
    ZOVCondition condition;
    EXPECT_EQ(ZOVCondition::init(nullptr), -1);
    EXPECT_EQ(ZOVCondition::close(nullptr), -1);
    EXPECT_EQ(ZOVCondition::signal(nullptr), -1);
    EXPECT_EQ(ZOVCondition::broadcast(nullptr), -1);
    EXPECT_EQ(ZOVCondition::wait(nullptr, &lock), -1);
    EXPECT_EQ(ZOVCondition::wait(&condition, nullptr), -1);
    ASSERT_EQ(ZOVCondition::init(&condition), 0);
    EXPECT_EQ(ZOVCondition::signal(&condition), 0);
    EXPECT_EQ(ZOVCondition::broadcast(&condition), 0);
    EXPECT_EQ(ZOVCondition::close(&condition), 0);
}

TEST(Condition, ASignalReleasesOneWaiter) {
    ZOVLock lock;
    ZOVCondition condition;
    ASSERT_EQ(ZOVCondition::init(&condition), 0);
    std::atomic<int> woken{0};
    std::atomic<int> entered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            lock.lock();
            entered++;
            ZOVCondition::wait(&condition, &lock);
            woken++;
            lock.unlock();
        });
    }
    // Each waiter counts itself while it holds the lock and gives the lock up
    // only inside wait, once it is registered there. So when both have counted
    // and this thread gets the lock, both are waiting.
    while (entered < 2) std::this_thread::yield();
    lock.lock();
    lock.unlock();
    ZOVCondition::signal(&condition);
    EXPECT_TRUE(eventually([&] { return woken > 0; })) << "the signal woke nobody";
    std::this_thread::sleep_for(kSettle);  // time for a second, wrong wake-up
    EXPECT_EQ(woken, 1);
    ZOVCondition::broadcast(&condition);
    for (auto& t : threads) t.join();
    EXPECT_EQ(woken, 2);
}

struct DetachedRun {
    std::atomic<int> runs{0};
    std::atomic<DWORD> threadId{0};
    void* argumentSeen = nullptr;
    std::atomic<bool> mayEnd{false};
};

void recordRun(void* argument) {
    auto* run = static_cast<DetachedRun*>(argument);
    run->argumentSeen = argument;
    run->threadId = GetCurrentThreadId();
    run->runs++;
    while (!run->mayEnd) Sleep(1);
}

TEST(Thread, StartDetachedRunsTheRoutineOnceOnAnotherThreadAndClosesItsHandle) {
    for (int i = 0; i < 20; ++i) {
        DetachedRun run;
        ASSERT_TRUE(ZOVThread::startDetached(&recordRun, &run));
        ASSERT_TRUE(eventually([&] { return run.runs > 0; }));
        ASSERT_EQ(run.runs, 1);
        EXPECT_NE(run.threadId, GetCurrentThreadId());
        EXPECT_EQ(run.argumentSeen, &run);
        // Wait for the thread itself to end. Once it has, and once this handle
        // is closed too, no handle keeps the thread object: it can no longer be
        // opened by its id. A handle that the thread left open would keep it.
        HANDLE ended = OpenThread(SYNCHRONIZE, FALSE, run.threadId);
        ASSERT_NE(ended, nullptr);
        run.mayEnd = true;
        const auto stuckMs = static_cast<DWORD>(std::chrono::milliseconds(kStuck).count());
        ASSERT_EQ(WaitForSingleObject(ended, stuckMs), WAIT_OBJECT_0);
        CloseHandle(ended);
        const bool gone = eventually([&] {
            HANDLE again = OpenThread(SYNCHRONIZE, FALSE, run.threadId);
            if (again) CloseHandle(again);
            return again == nullptr;
        });
        ASSERT_TRUE(gone) << "the detached thread's handle is still open";
        EXPECT_EQ(run.runs, 1);
    }
}

TEST(Thread, StartDetachedWithoutARoutineStartsNothing) {
    EXPECT_FALSE(ZOVThread::startDetached(nullptr, nullptr));
}

}  // namespace
