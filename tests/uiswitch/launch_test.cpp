// The UI switch's setters, its launches through the outside launcher, and
// registration by mode.
#include <gtest/gtest.h>
#include <windows.h>
#include <zovservices.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/library_copy.h"
#include "uiswitch_fixture.h"

namespace {

using uiswitchtest::Lines;
using uiswitchtest::Pairs;
using uiswitchtest::UISwitchFixture;
using zovtest::ScopedEnv;

void* const window = reinterpret_cast<void*>(uintptr_t{0x1234});

TEST_F(UISwitchFixture, NullHandlesAnswerAllOnesAndWriteNothing) {
    uint32_t mode = 77;
    const WorkflowKeyValuePair pairs[] = {{"WorkFlowType", "EULA"}, {nullptr, nullptr}};
    const uint32_t answers[] = {
        C_ZOVUISwitchServiceGetMode(nullptr, &mode),
        C_ZOVUISwitchServiceSetMode(nullptr, 3),
        C_ZOVUISwitchServiceSetLaunchContext(nullptr, 1),
        C_ZOVUISwitchShowRegistration(nullptr, pairs, 5),
        C_ZOVUISwitchShowEULA(nullptr, "OEM", 0, "TST1", "en_US", 0, 0, 0, &mode, false),
        C_ZOVUISwitchShowCreateQuenzaID(nullptr, pairs),
        C_ZOVUISwitchShowUpdatesUI(nullptr, pairs),
        C_ZOVUISwitchTriggerUpdateCheck(nullptr),
        C_ZOVUISwitchIsUpdateAvailable(nullptr),
        C_ZOVUISwitchIsUpdateCheckEnabled(nullptr),
        C_ZOVUISwitchSuppressUpdates(nullptr),
    };
    for (size_t i = 0; i < std::size(answers); ++i) EXPECT_EQ(answers[i], 0xFFFFFFFFu) << "export #" << i;
    C_ZOVUISwitchServiceSetParentWindow(nullptr, window);
    EXPECT_EQ(mode, 77u);
    EXPECT_TRUE(launches().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(UISwitchFixture, NewSwitchIsUnsetAndSettersStoreAnyValue) {
    ASSERT_NE(ui(), nullptr);
    EXPECT_EQ(C_ZOVGetTypeID(ui()), ZOV_TYPE_UISWITCH);
    uint32_t mode = 0;
    EXPECT_EQ(C_ZOVUISwitchServiceGetMode(ui(), &mode), 1u);
    EXPECT_EQ(mode, ZOV_UISWITCH_MODE_UNSET);
    EXPECT_EQ(C_ZOVUISwitchServiceGetMode(ui(), nullptr), 1u);
    for (uint32_t value : {0u, 3u, 5u, 0xFFFFFFFFu}) {
        EXPECT_EQ(C_ZOVUISwitchServiceSetMode(ui(), value), 1u);
        EXPECT_EQ(C_ZOVUISwitchServiceGetMode(ui(), &mode), 1u);
        EXPECT_EQ(mode, value);
    }
    EXPECT_EQ(C_ZOVUISwitchServiceSetLaunchContext(ui(), 9), 1u);
    EXPECT_EQ(C_ZOVUISwitchTriggerUpdateCheck(ui()), 1u);
    EXPECT_EQ(C_ZOVUISwitchIsUpdateAvailable(ui()), 1u);
    EXPECT_EQ(C_ZOVUISwitchIsUpdateCheckEnabled(ui()), 1u);
    EXPECT_EQ(C_ZOVUISwitchSuppressUpdates(ui()), 1u);
    EXPECT_TRUE(launches().empty());
}

TEST_F(UISwitchFixture, CreateQuenzaIDTakesTheTypeFromTheLastWorkFlowTypePair) {
    const WorkflowKeyValuePair twoTypes[] = {
        {"WorkFlowType", "First"}, {"Locale", "de_DE"}, {"WorkFlowType", "Second"}, {nullptr, nullptr}};
    const WorkflowKeyValuePair partOfKey[] = {{"Type", "ByPart"}, {nullptr, nullptr}};
    const WorkflowKeyValuePair emptyKey[] = {{"", "ByEmptyKey"}, {nullptr, nullptr}};
    const WorkflowKeyValuePair otherKeys[] = {{"WorkFlowTypes", "NotAPart"}, {"workflowtype", "NoCase"},
                                              {nullptr, nullptr}};
    // The list ends at the third pair: the type pair behind it is never seen.
    const WorkflowKeyValuePair cutShort[] = {
        {"Alpha", "1"}, {"Beta", "2"}, {"Gamma", nullptr}, {"WorkFlowType", "Hidden"}, {nullptr, nullptr}};
    struct Case {
        const char* name;
        const WorkflowKeyValuePair* pairs;
        const char* type;
        Lines keyLines;
    };
    const Case cases[] = {
        {"two types", twoTypes, "Second",
         {"Key Value WorkFlowType [First]", "Key Value Locale [de_DE]", "Key Value WorkFlowType [Second]"}},
        {"a part of the key", partOfKey, "ByPart", {"Key Value Type [ByPart]"}},
        {"the empty key", emptyKey, "ByEmptyKey", {"Key Value  [ByEmptyKey]"}},
        {"no such key", otherKeys, "QuenzaID", {"Key Value WorkFlowTypes [NotAPart]", "Key Value workflowtype [NoCase]"}},
        {"third value NULL", cutShort, "QuenzaID", {"Key Value Alpha [1]", "Key Value Beta [2]"}},
        {"no pairs", nullptr, "QuenzaID", {}},
    };
    C_ZOVUISwitchServiceSetParentWindow(ui(), window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = lines().size();
        EXPECT_EQ(C_ZOVUISwitchShowCreateQuenzaID(ui(), c.pairs), 0u);
        Lines expected = c.keyLines;
        expected.push_back(std::string("workflow type ") + c.type);
        expected.push_back("SolApp");
        expected.push_back("Launched");
        const Lines all = lines();
        EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), expected);
    }

    const auto calls = launches();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].type, std::optional<std::string>(cases[i].type)) << cases[i].name;
        EXPECT_EQ(calls[i].window, 0x1234u) << cases[i].name;
    }
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "First"}, {"Locale", "de_DE"}, {"WorkFlowType", "Second"}}));
    // The launcher gets the caller's array as it is, up to the same end.
    EXPECT_EQ(calls[4].pairs, (Pairs{{"Alpha", "1"}, {"Beta", "2"}}));
    EXPECT_EQ(calls[4].endKey, std::optional<std::string>("Gamma"));
    EXPECT_FALSE(calls[4].endValue.has_value());
    EXPECT_FALSE(calls[5].hasPairList);
}

TEST_F(UISwitchFixture, ApplicationNameFollowsTheKnownWorkflowTypes) {
    struct Case {
        const char* type;
        const char* application;
    };
    const Case cases[] = {{"Updater", "RimApp"},
                          {"Updat", "RimApp"},
                          {"pdat", "RimApp"},
                          {"", "RimApp"},
                          {"RegistrationBalloon", "QWP Registration Notifier"},
                          {"Registration", "QWP Registration Notifier"},
                          {"EULA", "SolApp"},
                          {"QuenzaID", "SolApp"},
                          {"updater", "SolApp"}};
    for (const Case& c : cases) {
        const WorkflowKeyValuePair pairs[] = {{"WorkFlowType", c.type}, {nullptr, nullptr}};
        const size_t before = lines().size();
        EXPECT_EQ(C_ZOVUISwitchShowCreateQuenzaID(ui(), pairs), 0u);
        const Lines all = lines();
        ASSERT_EQ(all.size(), before + 4) << c.type;
        EXPECT_EQ(all[before + 1], std::string("workflow type ") + c.type);
        EXPECT_EQ(all[before + 2], c.application) << c.type;
    }
    EXPECT_EQ(launches().size(), std::size(cases));
}

TEST_F(UISwitchFixture, LauncherResultsAreAnsweredUnchangedWithTheirLines) {
    struct Case {
        const char* configured;
        uint32_t answer;
        const char* line;
    };
    const Case cases[] = {{"0", 0, "Launched"},
                          {"1", 1, "Not Found"},
                          {"2", 2, "Can not be Launched"},
                          {"7", 7, "Zelth Launcher returned unknown error!"},
                          {"-3", 0xFFFFFFFDu, "Zelth Launcher returned unknown error!"}};
    for (const Case& c : cases) {
        ScopedEnv result("ZELTH_LAUNCHER_RESULT", c.configured);
        EXPECT_EQ(C_ZOVUISwitchShowUpdatesUI(ui(), nullptr), c.answer) << c.configured;
        EXPECT_EQ(lines().back(), c.line) << c.configured;
    }
    const auto calls = launches();
    ASSERT_EQ(calls.size(), std::size(cases));
    EXPECT_EQ(calls[0].type, std::optional<std::string>("Updater"));
    EXPECT_EQ(calls[0].window, 0u);
    EXPECT_EQ(lines()[1], "RimApp");
}

TEST_F(UISwitchFixture, UpdatesUIPassesTheCallersPairsAndTheParentWindow) {
    // A type pair among them: the update screens' type is fixed all the same.
    const WorkflowKeyValuePair pairs[] = {
        {"WorkFlowType", "EULA"}, {"Channel", "b\xC3\xA9ta"}, {"Stop", nullptr}, {nullptr, nullptr}};
    C_ZOVUISwitchServiceSetParentWindow(ui(), window);
    EXPECT_EQ(C_ZOVUISwitchShowUpdatesUI(ui(), pairs), 0u);
    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, std::optional<std::string>("Updater"));
    EXPECT_EQ(calls[0].window, 0x1234u);
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "EULA"}, {"Channel", "b\xC3\xA9ta"}}));
    EXPECT_EQ(calls[0].endKey, std::optional<std::string>("Stop"));
    EXPECT_FALSE(calls[0].endValue.has_value());
    EXPECT_EQ(lines(), (Lines{"Key Value WorkFlowType [EULA]", "Key Value Channel [b\xC3\xA9ta]",
                              "workflow type Updater", "RimApp", "Launched"}));
}

// The same launches with only errors written: the failure lines are level 2,
// the "Launched" line and the rest level 4.
struct ErrorsOnly : UISwitchFixture {
    ErrorsOnly() : UISwitchFixture("error") {}
};

TEST_F(ErrorsOnly, FailureLinesAreErrorsAndTheRestInformational) {
    const WorkflowKeyValuePair pairs[] = {{"Key", "Value"}, {nullptr, nullptr}};
    for (const char* configured : {"0", "1", "2", "7"}) {
        ScopedEnv result("ZELTH_LAUNCHER_RESULT", configured);
        C_ZOVUISwitchShowCreateQuenzaID(ui(), pairs);
    }
    EXPECT_EQ(lines(), (Lines{"Not Found", "Can not be Launched", "Zelth Launcher returned unknown error!"}));
}

TEST_F(UISwitchFixture, RegistrationByMode) {
    const WorkflowKeyValuePair pairs[] = {{"RegKey", "RegValue"}, {"Second", "2"}, {nullptr, nullptr}};
    C_ZOVUISwitchServiceSetParentWindow(ui(), window);

    // Unset (4) and any other mode than 0 and 3: 2, nothing launched.
    EXPECT_EQ(C_ZOVUISwitchShowRegistration(ui(), pairs, 9), 2u);
    C_ZOVUISwitchServiceSetMode(ui(), 5);
    EXPECT_EQ(C_ZOVUISwitchShowRegistration(ui(), pairs, 9), 2u);
    EXPECT_TRUE(launches().empty());

    // Launcher mode: no window, no type, and 0 whatever the launcher says.
    C_ZOVUISwitchServiceSetMode(ui(), ZOV_UISWITCH_MODE_LAUNCHER);
    ScopedEnv failing("ZELTH_LAUNCHER_RESULT", "2");
    EXPECT_EQ(C_ZOVUISwitchShowRegistration(ui(), pairs, 9), 0u);
    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].type.has_value());
    EXPECT_EQ(calls[0].window, 0u);
    EXPECT_EQ(calls[0].pairs, (Pairs{{"RegKey", "RegValue"}, {"Second", "2"}}));
    EXPECT_EQ(lines(), (Lines{"Key Value RegKey [RegValue]", "Key Value Second [2]", "workflow type (null)", "SolApp",
                              "Can not be Launched"}));
}

TEST_F(UISwitchFixture, DirectRegistrationGoesToTheRegistrationService) {
    const std::string plovisJournal = folder.file("plovis journal.jsonl");
    ScopedEnv plovis("PLOVIS_JOURNAL", plovisJournal.c_str());
    const WorkflowKeyValuePair pairs[] = {{"RegKey", "R\xC3\xA9gValue"}, {"Second", nullptr}, {nullptr, nullptr}};
    C_ZOVUISwitchServiceSetMode(ui(), ZOV_UISWITCH_MODE_DIRECT);
    const uint32_t answer = C_ZOVUISwitchShowRegistration(ui(), pairs, 4242);
    EXPECT_TRUE(launches().empty());
    EXPECT_EQ(answer, 0u);  // the registration service's answer once the dialog was called
    const auto calls = zovtest::readJournal(plovisJournal);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fn, "plovis_showDialog");
    EXPECT_EQ(calls[0].pairs, (Pairs{{"RegKey", "R\xC3\xA9gValue"}}));
    EXPECT_EQ(calls[0].endKey, std::optional<std::string>("Second"));
    EXPECT_EQ(calls[0].args, (std::vector<uint64_t>{4242}));
}

// Without Quenza_Zelth_Launcher.dll beside the library: one line and 0, as
// for a launch that worked.
TEST(UISwitchWithoutLauncher, LaunchAnswersZeroWithItsLine) {
    zovtest::Scenario scenario;
    const std::string logPath = scenario.folder().file("log.txt");
    auto createLogging = scenario.get("C_ZOVLoggingServiceCreateWithID", &C_ZOVLoggingServiceCreateWithID);
    auto createLogger = scenario.get("C_ZOVLoggerCreateFileLoggerWithPath", &C_ZOVLoggerCreateFileLoggerWithPath);
    auto addLogger = scenario.get("C_ZOVLoggingServiceAddLogger", &C_ZOVLoggingServiceAddLogger);
    auto release = scenario.get("C_ZOVRelease", &C_ZOVRelease);
    auto create = scenario.get("C_ZOVUISwitchServiceCreate", &C_ZOVUISwitchServiceCreate);
    auto updates = scenario.get("C_ZOVUISwitchShowUpdatesUI", &C_ZOVUISwitchShowUpdatesUI);

    ZOVLoggingServiceRef logging = createLogging(nullptr);
    ZOVLoggerRef logger = createLogger(logPath.c_str());
    addLogger(logging, logger);
    release(logger);
    ZOVUISwitchServiceRef ui = create();
    ASSERT_NE(ui, nullptr);
    const WorkflowKeyValuePair pairs[] = {{"Key", "Value"}, {nullptr, nullptr}};
    EXPECT_EQ(updates(ui, pairs), 0u);
    release(ui);
    release(logging);

    Lines messages;
    for (const std::string& body : zovtest::bodies(scenario.folder().read("log.txt"))) {
        if (body.rfind(" uiswitch: ", 0) == 0) messages.push_back(body.substr(11, body.size() - 13));
    }
    EXPECT_EQ(messages, (Lines{"Key Value Key [Value]", "Quenza Zelth Launcher Not Found!"}));
}

}  // namespace
