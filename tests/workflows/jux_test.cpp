// The update-notification service as a host uses it: the five calls reach
// our tevnote.dll with the caller's values in order (its journal shows them)
// and hand its answers back; without tevnote.dll they answer 0xFFFFFFFF.
#include <gtest/gtest.h>
#include <windows.h>

#include <zovservices.h>

#include <cstdint>
#include <string>
#include <vector>

#include "journal_fixture.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace {

using Numbers = std::vector<uint64_t>;

struct UpdateNotificationsWithTevnote : workflowtest::JournalTest {
    UpdateNotificationsWithTevnote() : JournalTest("TEVNOTE_JOURNAL") {}
};

TEST_F(UpdateNotificationsWithTevnote, EachCallReachesItsFunctionWithTheValuesInOrderAndHandsItsAnswerBack) {
    zovtest::ScopedEnv a("TEVNOTE_RESULT_GETLIBVERSION", "77");
    zovtest::ScopedEnv b("TEVNOTE_RESULT_GETLEIDLIST", "0x80000001");
    zovtest::ScopedEnv c("TEVNOTE_RESULT_RELEASE", "0");
    zovtest::ScopedEnv d("TEVNOTE_RESULT_ISUPDATERENABLED", "5");
    zovtest::ScopedEnv e("TEVNOTE_RESULT_LAUNCHQWPNOTIFIERONQUITIFREQD", "-2");
    ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVGetTypeID(service), ZOV_TYPE_JUX);

    C_ZOVJUXServiceGetLibVersion(service, 1, 2, 3, UINTPTR_MAX, 0);
    EXPECT_EQ(C_ZOVJUXServiceGetLEIDXml(service, 0, 4096), 0x80000001u);
    EXPECT_EQ(C_ZOVJUXServiceNotificationsRelease(service), 0u);
    EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(service, 0xFFFF000000000000ull, 7), 5u);
    EXPECT_EQ(C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd(service, 42), 0xFFFFFFFEu);
    C_ZOVRelease(service);

    struct Expected { const char* fn; Numbers args; int64_t result; };
    const Expected expected[] = {
        {"TevnoteGetLibVersion", {1, 2, 3, UINT64_MAX, 0}, 77},
        {"TevnoteGetLEIDList", {0, 4096}, 0x80000001},
        {"TevnoteRelease", {}, 0},
        {"TevnoteIsUpdaterEnabled", {0xFFFF000000000000ull, 7}, 5},
        {"TevnoteLaunchQWPNotifierOnQuitIfReqd", {42}, 0xFFFFFFFE},
    };
    auto journal = calls();
    ASSERT_EQ(journal.size(), std::size(expected));
    for (size_t i = 0; i < journal.size(); ++i) {
        SCOPED_TRACE(journal[i].line);
        EXPECT_EQ(journal[i].lib, "tevnote.dll");
        EXPECT_EQ(journal[i].fn, expected[i].fn);
        EXPECT_EQ(journal[i].args, expected[i].args);
        EXPECT_EQ(journal[i].resultNumber(), expected[i].result);
    }
}

TEST_F(UpdateNotificationsWithTevnote, TheDefaultAnswersComeBackUnchanged) {
    ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(service, 0, 0), 1u);
    EXPECT_EQ(C_ZOVJUXServiceNotificationsRelease(service), 1u);
    C_ZOVRelease(service);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(UpdateNotificationsWithTevnote, ANullHandleAnswersZeroAndCallsNothing) {
    C_ZOVJUXServiceGetLibVersion(nullptr, 1, 2, 3, 4, 5);
    EXPECT_EQ(C_ZOVJUXServiceGetLEIDXml(nullptr, 1, 2), 0u);
    EXPECT_EQ(C_ZOVJUXServiceNotificationsRelease(nullptr), 0u);
    EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(nullptr, 1, 2), 0u);
    EXPECT_EQ(C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd(nullptr, 1), 0u);
    EXPECT_TRUE(calls().empty());
}

TEST(UpdateNotificationsWithoutTevnote, EveryCallWithAResultAnswersAllOnes) {
    zovtest::Scenario scenario;  // zovservices.dll alone
    auto create = scenario.get("C_ZOVJUXServiceCreate", &C_ZOVJUXServiceCreate);
    auto release = scenario.get("C_ZOVRelease", &C_ZOVRelease);
    auto version = scenario.get("C_ZOVJUXServiceGetLibVersion", &C_ZOVJUXServiceGetLibVersion);
    auto leid = scenario.get("C_ZOVJUXServiceGetLEIDXml", &C_ZOVJUXServiceGetLEIDXml);
    auto notificationsRelease =
        scenario.get("C_ZOVJUXServiceNotificationsRelease", &C_ZOVJUXServiceNotificationsRelease);
    auto enabled = scenario.get("C_ZOVJUXServiceIsUpdaterEnabled", &C_ZOVJUXServiceIsUpdaterEnabled);
    auto launch = scenario.get("C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd", &C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd);

    ZOVJUXServiceRef service = create();
    ASSERT_NE(service, nullptr);
    version(service, 1, 2, 3, 4, 5);
    EXPECT_EQ(leid(service, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(notificationsRelease(service), 0xFFFFFFFFu);
    EXPECT_EQ(enabled(service, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(launch(service, 1), 0xFFFFFFFFu);
    release(service);
    EXPECT_EQ(GetModuleHandleW(L"tevnote.dll"), nullptr);
}

}  // namespace
