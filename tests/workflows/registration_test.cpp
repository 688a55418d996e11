// The registration service as a host uses it: with our plovis.dll beside the
// library (its journal shows what arrived), and without it.
#include <gtest/gtest.h>
#include <windows.h>

#include <zovservices.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal_fixture.h"
#include "support/library_copy.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct RegistrationWithPlovis : workflowtest::JournalTest {
    RegistrationWithPlovis() : JournalTest("PLOVIS_JOURNAL") {}
};

TEST_F(RegistrationWithPlovis, TheQuestionsHandBackTheLibrarysAnswerAndTheirValue) {
    struct Case { const char* configured; bool answer; };
    const Case cases[] = {{nullptr, false}, {"true", true}, {"false", false}, {"1", true}};
    ZOVRegistrationServiceRef service = C_ZOVRegistrationServiceCreate();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVGetTypeID(service), ZOV_TYPE_REGISTRATION);
    uintptr_t value = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured ? c.configured : "(unset)");
        zovtest::ScopedEnv needs("PLOVIS_RESULT_NEEDSTOSHOWREGISTRATIONSCREEN", c.configured);
        zovtest::ScopedEnv hasData("PLOVIS_RESULT_HASDATATOSEND", c.configured);
        EXPECT_EQ(C_ZOVRegistrationServiceNeedsToShowRegistrationScreen(service, ++value), c.answer);
        EXPECT_EQ(C_ZOVRegistrationServiceHasDataToSend(service, ++value), c.answer);
    }
    C_ZOVRegistrationServiceSendData(service, UINTPTR_MAX);
    C_ZOVRelease(service);

    auto journal = calls();
    ASSERT_EQ(journal.size(), 2 * std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& needs = journal[2 * i];
        const auto& hasData = journal[2 * i + 1];
        EXPECT_EQ(needs.fn, "plovis_needsToShowRegistrationScreen");
        EXPECT_EQ(needs.args, std::vector<uint64_t>{41 + 2 * i});
        EXPECT_EQ(needs.resultBool(), cases[i].answer);
        EXPECT_EQ(hasData.fn, "plovis_hasDataToSend");
        EXPECT_EQ(hasData.args, std::vector<uint64_t>{42 + 2 * i});
        EXPECT_EQ(hasData.resultBool(), cases[i].answer);
    }
    EXPECT_EQ(journal.back().fn, "plovis_sendData");
    EXPECT_EQ(journal.back().args, std::vector<uint64_t>{UINT64_MAX});
}

TEST_F(RegistrationWithPlovis, TheDialogGetsThePairsUnchangedAndAnswersZeroWhateverItAnswered) {
    const WorkflowKeyValuePair pairs[] = {
        {"Product", "Quenza \xE6\x97\xA5\xE6\x9C\xAC"}, {"Quote \"and\" \\", ""}, {"Last", nullptr}, {"After", "end"}};
    const char* answers[] = {nullptr, "0", "1", "-1", "7"};
    ZOVRegistrationServiceRef service = C_ZOVRegistrationServiceCreate();
    ASSERT_NE(service, nullptr);
    for (const char* answer : answers) {
        zovtest::ScopedEnv dialog("PLOVIS_RESULT_SHOWDIALOG", answer);
        EXPECT_EQ(C_ZOVRegistrationServiceShowRegistrationDialog(service, pairs, 0x1234), 0) << (answer ? answer : "");
    }
    EXPECT_EQ(C_ZOVRegistrationServiceShowRegistrationDialog(service, nullptr, 9), 0);
    C_ZOVRelease(service);

    auto journal = calls();
    ASSERT_EQ(journal.size(), std::size(answers) + 1);
    const int64_t recorded[] = {1, 0, 1, -1, 7};
    for (size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(journal[i].line);
        EXPECT_EQ(journal[i].fn, "plovis_showDialog");
        EXPECT_EQ(journal[i].pairs, (Pairs{{"Product", "Quenza \xE6\x97\xA5\xE6\x9C\xAC"}, {"Quote \"and\" \\", ""}}));
        EXPECT_EQ(journal[i].endKey, std::optional<std::string>("Last"));
        EXPECT_EQ(journal[i].endValue, std::nullopt);
        EXPECT_EQ(journal[i].args, std::vector<uint64_t>{0x1234});
        EXPECT_EQ(journal[i].resultNumber(), recorded[i]);
    }
    EXPECT_FALSE(journal.back().hasPairList);
    EXPECT_EQ(journal.back().args, std::vector<uint64_t>{9});
}

TEST_F(RegistrationWithPlovis, ANullHandleAnswersItsFixedValueAndCallsNothing) {
    zovtest::StderrCapture errors;
    zovtest::ScopedEnv yes("PLOVIS_RESULT_NEEDSTOSHOWREGISTRATIONSCREEN", "true");
    const WorkflowKeyValuePair pairs[] = {{"Key", "Value"}, {nullptr, nullptr}};
    EXPECT_EQ(C_ZOVRegistrationServiceShowRegistrationDialog(nullptr, pairs, 1), -1);
    EXPECT_FALSE(C_ZOVRegistrationServiceNeedsToShowRegistrationScreen(nullptr, 1));
    EXPECT_FALSE(C_ZOVRegistrationServiceHasDataToSend(nullptr, 1));
    C_ZOVRegistrationServiceSendData(nullptr, 1);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(errors.text(), "");
}

// Without plovis.dll every call answers its failure value and writes its own
// line to standard error, flushed, on every call.
TEST(RegistrationWithoutPlovis, EveryCallWritesItsLineToStandardErrorAndAnswersItsFailureValue) {
    zovtest::Scenario scenario;  // zovservices.dll alone
    auto create = scenario.get("C_ZOVRegistrationServiceCreate", &C_ZOVRegistrationServiceCreate);
    auto release = scenario.get("C_ZOVRelease", &C_ZOVRelease);
    auto show = scenario.get("C_ZOVRegistrationServiceShowRegistrationDialog",
                             &C_ZOVRegistrationServiceShowRegistrationDialog);
    auto needs = scenario.get("C_ZOVRegistrationServiceNeedsToShowRegistrationScreen",
                              &C_ZOVRegistrationServiceNeedsToShowRegistrationScreen);
    auto hasData = scenario.get("C_ZOVRegistrationServiceHasDataToSend", &C_ZOVRegistrationServiceHasDataToSend);
    auto send = scenario.get("C_ZOVRegistrationServiceSendData", &C_ZOVRegistrationServiceSendData);

    ZOVRegistrationServiceRef service = create();
    ASSERT_NE(service, nullptr);
    const WorkflowKeyValuePair pairs[] = {{"Key", "Value"}, {nullptr, nullptr}};
    zovtest::StderrCapture errors;
    std::string expected;
    auto line = [](const char* operation) {
        return std::string("ZOVRegistrationService::") + operation + " -- COULD NOT LOAD plovis.dll library!\n";
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(show(service, pairs, 1), -1);
        expected += line("showRegistrationScreen");
        EXPECT_EQ(errors.text(), expected);
        EXPECT_FALSE(needs(service, 2));
        expected += line("needsToShowRegistrationScreen");
        EXPECT_EQ(errors.text(), expected);
        EXPECT_FALSE(hasData(service, 3));
        expected += line("hasDataToSend");
        EXPECT_EQ(errors.text(), expected);
        send(service, 4);
        expected += line("sendData");
        EXPECT_EQ(errors.text(), expected);
    }
    release(service);
    EXPECT_EQ(GetModuleHandleW(L"plovis.dll"), nullptr);
}

}  // namespace
