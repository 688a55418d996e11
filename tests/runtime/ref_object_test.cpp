#include <gtest/gtest.h>
#include <windows.h>
#include <zovservices.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/ref_object.h"
#include "runtime/string_list.h"
#include "runtime/type_id.h"
#include "support/import_patch.h"

namespace {

std::atomic<int> destroyed{0};
std::atomic<DWORD> destroyingThread{0};

class Probe : public ZOVRefObject {
public:
    uint32_t getTypeID() const override { return zovTypeID("Prbe"); }
    ~Probe() override {
        destroyed++;
        destroyingThread = GetCurrentThreadId();
    }
};

TEST(RefObject, OneReleaseDestroysANewObjectAndRetainAddsOne) {
    destroyed = 0;
    auto* p = new Probe();
    EXPECT_EQ(C_ZOVRetain(static_cast<ZOVRefObject*>(p)), static_cast<ZOVRefObject*>(p));
    C_ZOVRelease(static_cast<ZOVRefObject*>(p));
    EXPECT_EQ(destroyed, 0);
    C_ZOVRelease(static_cast<ZOVRefObject*>(p));
    EXPECT_EQ(destroyed, 1);
}

TEST(RefObject, NullHandles) {
    EXPECT_EQ(C_ZOVRetain(nullptr), nullptr);
    C_ZOVRelease(nullptr);
    EXPECT_EQ(C_ZOVGetTypeID(nullptr), 0xFFFFFFFFu);
}

TEST(RefObject, ReleasesRacingOnManyThreadsDestroyExactlyOnceOnTheLastReleaser) {
    for (int round = 0; round < 200; ++round) {
        destroyed = 0;
        destroyingThread = 0;
        auto* p = new Probe();
        constexpr int kThreads = 8;
        for (int i = 1; i < kThreads; ++i) p->retain();
        std::atomic<bool> go{false};
        std::atomic<int> releasedBefore{0};
        std::vector<std::thread> threads;
        std::vector<DWORD> ids(kThreads);
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                ids[i] = GetCurrentThreadId();
                while (!go) {
                }
                // Each thread holds one reference and may keep using the object
                // until it gives it back.
                (void)p->getTypeID();
                releasedBefore++;
                p->release();
            });
        }
        go = true;
        for (auto& t : threads) t.join();
        ASSERT_EQ(destroyed, 1) << "round " << round;
        EXPECT_NE(std::find(ids.begin(), ids.end(), destroyingThread.load()), ids.end());
    }
}

TEST(Lock, ReentrantByItsHolderAndExclusiveForOthers) {
    ZOVLock lock;
    lock.lock();
    EXPECT_TRUE(lock.tryLock());  // the holder enters again
    std::atomic<int> otherGot{-1};
    std::thread([&] { otherGot = lock.tryLock() ? 1 : 0; }).join();
    EXPECT_EQ(otherGot, 0);
    lock.unlock();
    std::thread([&] { otherGot = lock.tryLock() ? 1 : 0; }).join();
    EXPECT_EQ(otherGot, 0) << "still held once by this thread";
    lock.unlock();
    std::thread([&] {
        otherGot = lock.tryLock() ? 1 : 0;
        if (otherGot) lock.unlock();
    }).join();
    EXPECT_EQ(otherGot, 1);
}

TEST(Lock, BlocksAnotherThreadUntilReleased) {
    ZOVLock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                ZOVLockGuard guard(&lock);
                counter = counter + 1;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 8 * 20000);
}

// Every critical section deleted on the watched thread, as it was at that moment.
struct DeletedSection {
    HANDLE owner;
    LONG recursion;
};
DWORD watchedThread = 0;
std::vector<DeletedSection> deletedSections;
void(WINAPI* realDeleteCriticalSection)(LPCRITICAL_SECTION) = nullptr;

void WINAPI recordingDeleteCriticalSection(LPCRITICAL_SECTION section) {
    if (GetCurrentThreadId() == watchedThread) deletedSections.push_back({section->OwningThread, section->RecursionCount});
    realDeleteCriticalSection(section);
}

// The object protocol destroys an object with its lock held, so the lock's
// destructor must leave the section before deleting it, and leave it only
// when it is held: either mistake shows in the section as it is deleted.
TEST(Lock, DestroyingAHeldLockLeavesItsSection) {
    zovtest::ImportPatch patch("DeleteCriticalSection", reinterpret_cast<void*>(&recordingDeleteCriticalSection));
    ASSERT_TRUE(patch.applied());
    realDeleteCriticalSection = reinterpret_cast<void(WINAPI*)(LPCRITICAL_SECTION)>(patch.original());
    struct Case {
        const char* what;
        void (*destroy)();
    } cases[] = {
        {"a lock held through lock",
         [] {
             auto lock = std::make_unique<ZOVLock>();
             lock->lock();
         }},
        {"an object whose last release destroys it", [] { (new Probe())->release(); }},
        {"a lock taken and given back",
         [] {
             auto lock = std::make_unique<ZOVLock>();
             lock->lock();
             lock->unlock();
         }},
    };
    for (const Case& c : cases) {
        deletedSections.clear();
        watchedThread = GetCurrentThreadId();
        c.destroy();
        watchedThread = 0;
        ASSERT_EQ(deletedSections.size(), 1u) << c.what;
        EXPECT_EQ(deletedSections[0].owner, nullptr) << c.what;
        EXPECT_EQ(deletedSections[0].recursion, 0) << c.what;
    }
}

TEST(TypeIds, PackTheFirstCharacterIntoTheHighByte) {
    struct Case {
        uint32_t id;
        uint32_t value;
    } cases[] = {
        {zov_type_ids::configuration, 0x436E6667u}, {zov_type_ids::nlx, 0x4E4C5820u},
        {zov_type_ids::logging, 0x4C6F6720u},       {zov_type_ids::fileLogger, 0x464C6F67u},
        {zov_type_ids::stringList, 0x246C7374u},    {zov_type_ids::errnoService, 0x45727220u},
        {zov_type_ids::registration, 0x52656720u},  {zov_type_ids::uiSwitch, 0x55495320u},
        {zov_type_ids::eula, 0x45554C41u},          {zov_type_ids::jux, 0x4A555820u},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.value);
    EXPECT_EQ(ZOV_TYPE_ID('$', 'l', 's', 't'), ZOV_TYPE_STRING_LIST);
    _ZOVStringList list;
    EXPECT_EQ(list.getTypeID(), 0x246C7374u);
}

}  // namespace
