#include <gtest/gtest.h>
#include <zovservices.h>

#include <thread>
#include <vector>

#include "support/run_together.h"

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

TEST(Errno, ThreadsCreatingAtOnceGetTheOneObject) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 100; ++round) {
        std::vector<ZOVErrnoServiceRef> got(kThreads);
        zovtest::runTogether(kThreads, [&](int t) { got[t] = C_ZOVErrnoServiceCreate(); });
        for (int t = 1; t < kThreads; ++t) ASSERT_EQ(got[t], got[0]) << "round " << round;
        // The one object holds the singleton's reference and one per thread;
        // over-releasing them all ends it, so the next round races a first creation again.
        ASSERT_TRUE(survives(got[0], kThreads));
        ASSERT_FALSE(survives(got[0], 1));
    }
}

TEST(Errno, OneValueIsSharedByAllThreads) {
    ZOVErrnoServiceRef service = C_ZOVErrnoServiceCreate();
    std::thread([service] { C_ZOVErrnoServiceSetErrno(service, ZOV_ERRNO_NOT_LOADED); }).join();
    EXPECT_EQ(C_ZOVErrnoServiceErrno(service), ZOV_ERRNO_NOT_LOADED);
    C_ZOVRelease(service);
}

}  // namespace
