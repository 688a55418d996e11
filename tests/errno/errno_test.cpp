#include <gtest/gtest.h>
#include <windows.h>
#include <zovservices.h>

#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/run_together.h"
#include "support/temp_folder.h"

namespace {

// Whether the errno service handed out by `create` survives `releases` more
// releases: it is marked first, and a destroyed singleton comes back as a new
// object with the number 0.
bool survives(ZOVErrnoServiceRef service, int releases) {
    C_ZOVErrnoServiceSetErrno(service, 4242);
    for (int i = 0; i < releases; ++i) C_ZOVRelease(service);
    ZOVErrnoServiceRef again = C_ZOVErrnoServiceCreate();
    const bool kept = C_ZOVErrnoServiceErrno(again) == 4242;
    C_ZOVRelease(again);
    return kept;
}

TEST(Errno, TheFirstCreateHandsOutACountOfTwoAndEveryLaterOneAddsOne) {
    ZOVErrnoServiceRef first = C_ZOVErrnoServiceCreate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(C_ZOVErrnoServiceErrno(first), 0u);
    EXPECT_EQ(C_ZOVGetTypeID(first), ZOV_TYPE_ERRNO);
    // Count 2: one release leaves it alive; a second one (more than the host
    // received) destroys it, and the next create makes a new one.
    EXPECT_TRUE(survives(first, 1));
    EXPECT_FALSE(survives(first, 1));

    ZOVErrnoServiceRef a = C_ZOVErrnoServiceCreate();
    ZOVErrnoServiceRef b = C_ZOVErrnoServiceCreate();
    EXPECT_EQ(a, b);
    // Count 3: two releases leave it alive, a third destroys it.
    EXPECT_TRUE(survives(a, 2));
    EXPECT_FALSE(survives(a, 1));
}

TEST(Errno, TheSingletonOutlivesTheHostsReferencesWithItsLastValue) {
    ZOVErrnoServiceRef first = C_ZOVErrnoServiceCreate();
    ZOVErrnoServiceRef second = C_ZOVErrnoServiceCreate();
    C_ZOVErrnoServiceSetErrno(second, ZOV_ERRNO_MASTER_NLX_OPEN_FAILED);
    C_ZOVRelease(first);
    C_ZOVRelease(second);
    ZOVErrnoServiceRef later = C_ZOVErrnoServiceCreate();
    EXPECT_EQ(later, first);
    EXPECT_EQ(C_ZOVErrnoServiceErrno(later), ZOV_ERRNO_MASTER_NLX_OPEN_FAILED);
    C_ZOVErrnoServiceSetErrno(later, 0xFFFFFFFFu);
    EXPECT_EQ(C_ZOVErrnoServiceErrno(later), 0xFFFFFFFFu);
    C_ZOVRelease(later);
}

TEST(Errno, NullHandlesAnswerWithoutCreatingAnything) {
    EXPECT_EQ(C_ZOVErrnoServiceErrno(nullptr), 0xFFFFFFFEu);
    C_ZOVErrnoServiceSetErrno(nullptr, 99);
    // Nothing was created: the first create still hands out a fresh count of two.
    ZOVErrnoServiceRef first = C_ZOVErrnoServiceCreate();
    EXPECT_EQ(C_ZOVErrnoServiceErrno(first), 0u);
    EXPECT_TRUE(survives(first, 1));
    EXPECT_FALSE(survives(first, 1));
}

// One round of the race, in a process of its own: the singleton lives to the
// end of its process, so only a fresh process has a first creation left to
// race. The argument names the file that tells the parent the round ran.
TEST(Errno, DISABLED_RaceAFirstCreation) {
    constexpr int kThreads = 8;
    std::vector<ZOVErrnoServiceRef> got(kThreads);
    zovtest::runTogether(kThreads, [&](int t) { got[t] = C_ZOVErrnoServiceCreate(); });
    ASSERT_NE(got[0], nullptr);
    for (int t = 1; t < kThreads; ++t) ASSERT_EQ(got[t], got[0]) << "thread " << t;
    // The one object holds the singleton's reference and one per thread.
    ASSERT_TRUE(survives(got[0], kThreads));
    ASSERT_FALSE(survives(got[0], 1));
    HANDLE done = CreateFileW(zovtest::widen(zovtest::childArgument()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(done, INVALID_HANDLE_VALUE);
    CloseHandle(done);
}

TEST(Errno, ThreadsCreatingAtOnceGetTheOneObject) {
    constexpr int kRounds = 100;
    zovtest::TempFolder folder;
    for (int round = 0; round < kRounds; ++round) {
        const std::string done = "round " + std::to_string(round);
        zovtest::ChildProcess child("Errno.DISABLED_RaceAFirstCreation", folder.file(done));
        ASSERT_EQ(child.wait(), 0) << "round " << round;
        ASSERT_TRUE(folder.exists(done)) << "round " << round << " never ran";
    }
}

TEST(Errno, OneValueIsSharedByAllThreads) {
    ZOVErrnoServiceRef service = C_ZOVErrnoServiceCreate();
    std::thread([service] { C_ZOVErrnoServiceSetErrno(service, ZOV_ERRNO_NOT_LOADED); }).join();
    EXPECT_EQ(C_ZOVErrnoServiceErrno(service), ZOV_ERRNO_NOT_LOADED);
    C_ZOVRelease(service);
}

}  // namespace
