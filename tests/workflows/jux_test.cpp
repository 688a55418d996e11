// The update-notification service as a host uses it: the five calls reach
// our tevnote.dll with the caller's values in order (its journal shows them),
// hand its answers back and log their lines; without tevnote.dll they answer
// 0xFFFFFFFF and say which function could not be loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <zovservices.h>

#include <cstdint>
#include <string>
#include <vector>

#include "journal_fixture.h"
#include "jux_api.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace {

using Numbers = std::vector<uint64_t>;
using Lines = std::vector<std::string>;
using workflowtest::JuxApi;
using workflowtest::JuxLog;

std::string line(const std::string& message) { return " JUXService: " + message + "\r\n"; }

// Without a default configuration service the service is made all the same.
const std::string kNoConfiguration = line("ERROR: we couldn't get a config service!");

struct UpdateNotificationsWithTevnote : workflowtest::JournalTest {
    UpdateNotificationsWithTevnote() : JournalTest("TEVNOTE_JOURNAL") {}
};

TEST_F(UpdateNotificationsWithTevnote, EachCallReachesItsFunctionWithTheValuesInOrderAndHandsItsAnswerBack) {
    zovtest::ScopedEnv a("TEVNOTE_RESULT_GETLIBVERSION", "77");
    zovtest::ScopedEnv b("TEVNOTE_RESULT_GETLEIDLIST", "0x80000001");
    zovtest::ScopedEnv c("TEVNOTE_RESULT_RELEASE", "0");
    zovtest::ScopedEnv d("TEVNOTE_RESULT_ISUPDATERENABLED", "5");
    zovtest::ScopedEnv e("TEVNOTE_RESULT_LAUNCHQWPNOTIFIERONQUITIFREQD", "-2");
    JuxLog log;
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
    // The version call has no result line; a result of 0 is "failed", any other "succeeded".
    EXPECT_EQ(log.lines(), (Lines{kNoConfiguration, line("Get Lib Version call"), line("Get LEID xml call"),
                                  line("Get LEID XML call succeeded"), line("Notifications Release call"),
                                  line("Notifications Release call failed"), line("IsUpdaterEnabled call"),
                                  line("IsUpdaterEnabled call succeeded"),
                                  line("TevnoteLaunchQWPNotifierOnQuitIfReqd call"),
                                  line("TevnoteLaunchQWPNotifierOnQuitIfReqd call succeeded")}));
}

TEST_F(UpdateNotificationsWithTevnote, AResultOfZeroIsFailedAndHandedBackLikeAnyOther) {
    struct Case { const char* configured; uint32_t answer; const char* outcome; };
    const Case cases[] = {{"0", 0, "failed"}, {"5", 5, "succeeded"}, {nullptr, 1, "succeeded"}};
    JuxLog log;
    ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
    ASSERT_NE(service, nullptr);
    Lines expected{kNoConfiguration};
    for (const Case& c : cases) {
        zovtest::ScopedEnv answer("TEVNOTE_RESULT_ISUPDATERENABLED", c.configured);
        EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(service, 0, 0), c.answer);
        expected.push_back(line("IsUpdaterEnabled call"));
        expected.push_back(line(std::string("IsUpdaterEnabled call ") + c.outcome));
    }
    C_ZOVRelease(service);
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(calls().size(), std::size(cases));
}

TEST_F(UpdateNotificationsWithTevnote, ObscuredLinesCarryOnlyTheOutcome) {
    zovtest::ScopedEnv format("ZOVLogFormat", "obscured");
    JuxLog log;
    ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(service, 0, 0), 1u);
    C_ZOVRelease(service);
    const Lines lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& obscured : lines) {
        EXPECT_EQ(obscured.find("IsUpdaterEnabled"), std::string::npos) << obscured;
        EXPECT_EQ(obscured.rfind(" /JUXService", 0), 0u) << obscured;
    }
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), "/ \r\n");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 13), "/ succeeded\r\n");
}

// The call lines are informational (4); the missing configuration is critical (1).
TEST_F(UpdateNotificationsWithTevnote, CallLinesAreInformational) {
    zovtest::ScopedEnv level("ZOVLogLevel", "warning");
    JuxLog log;
    ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVJUXServiceNotificationsRelease(service), 1u);
    C_ZOVRelease(service);
    EXPECT_EQ(log.lines(), Lines{kNoConfiguration});
}

TEST_F(UpdateNotificationsWithTevnote, ANullHandleAnswersZeroAndNeitherCallsNorLogs) {
    JuxLog log;
    C_ZOVJUXServiceGetLibVersion(nullptr, 1, 2, 3, 4, 5);
    EXPECT_EQ(C_ZOVJUXServiceGetLEIDXml(nullptr, 1, 2), 0u);
    EXPECT_EQ(C_ZOVJUXServiceNotificationsRelease(nullptr), 0u);
    EXPECT_EQ(C_ZOVJUXServiceIsUpdaterEnabled(nullptr, 1, 2), 0u);
    EXPECT_EQ(C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd(nullptr, 1), 0u);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(UpdateNotificationsWithoutTevnote, EveryCallSaysWhichFunctionItCouldNotLoadAndAnswersAllOnes) {
    zovtest::Scenario scenario;  // zovservices.dll alone
    JuxApi api(scenario);
    JuxLog log(api);
    ZOVJUXServiceRef service = api.create();
    ASSERT_NE(service, nullptr);
    api.getLibVersion(service, 1, 2, 3, 4, 5);
    EXPECT_EQ(api.getLEIDXml(service, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(api.notificationsRelease(service), 0xFFFFFFFFu);
    EXPECT_EQ(api.isUpdaterEnabled(service, 1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(api.launchNotifier(service, 1), 0xFFFFFFFFu);
    api.release(service);
    EXPECT_EQ(GetModuleHandleW(L"tevnote.dll"), nullptr);
    EXPECT_EQ(log.lines(),
              (Lines{kNoConfiguration, line("Get Lib Version call"),
                     line("Could not load function TevnoteGetLibVersion"), line("Get LEID xml call"),
                     line("Could not load function TevnoteGetLEIDList"), line("Notifications Release call"),
                     line("Could not load function TevnoteRelease"), line("IsUpdaterEnabled call"),
                     line("Could not load function TevnoteIsUpdaterEnabled"),
                     line("TevnoteLaunchQWPNotifierOnQuitIfReqd call"),
                     line("Could not load function TevnoteLaunchQWPNotifierOnQuitIfReqd")}));
}

}  // namespace
