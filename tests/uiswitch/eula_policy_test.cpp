// The EULA display policy: the stored record, the OEM policy, the window
// after the install time, the custom delay, the check-only flag and the mode.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/debug_capture.h"
#include "uiswitch_fixture.h"

namespace {

using uiswitchtest::Lines;
using uiswitchtest::UISwitchFixture;

constexpr int64_t window = 129600;  // 36 hours
// As installedAgo: the install time is the earliest time there is, so far
// back that the difference to now does not fit 64 bits signed.
constexpr int64_t earliest = INT64_MIN;
const char* const accepted = "EULA has already been accepted.";
const char* const oem = "OEM policy requires EULA display.";
const char* const atInstall = "User accepted EULA at install time.";
const char* const suppressing = "Suppressing EULA display on requst";
const char* const forcing = "Forcing EULA display on request";
const char* const showing = "EULA has never been accepted; showing EULA.";

struct Record {
    uint32_t state;
    uint32_t phase;
};

// One call of the policy. A case without a record runs in the default launch
// context with no default configuration service, which reads the state 255;
// a case with one stores it for its payload code and reads it in the payload
// context.
struct Case {
    const char* name;
    std::optional<Record> record;
    int64_t installedAgo;  // seconds before now; negative: in the future
    const char* policy;
    int32_t hasDelay;
    int32_t delay;
    bool checkOnly;
    uint32_t mode;
    uint32_t answer;
    uint32_t stateOut;
    Lines lines;
    bool recordWritten;
};

struct EulaPolicy : UISwitchFixture {
    // For storing the records that a case starts from and reading back what the policy wrote.
    zovtest::Held eula{C_EULAServiceCreate()};

    void run(const Case& c, size_t index) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(eula.get(), nullptr);
        const std::string code = "TST" + std::to_string(index);
        C_ZOVUISwitchServiceSetMode(ui(), c.mode);
        C_ZOVUISwitchServiceSetLaunchContext(ui(), c.record ? ZOV_UISWITCH_CONTEXT_PAYLOAD : 0);
        // The policy reads the clock itself: a case that straddles a second
        // boundary is run again.
        for (int attempt = 0;; ++attempt) {
            if (c.record) {
                ASSERT_EQ(C_EULA_SetState(eula.get(), code.c_str(), c.record->state, c.record->phase, "de_DE"), ZOV_OK);
            }
            const size_t before = lines().size();
            uint32_t stateOut = 0xDEADu;
            const int64_t now = static_cast<int64_t>(std::time(nullptr));
            const int64_t installTime = c.installedAgo == earliest ? INT64_MIN : now - c.installedAgo;
            const uint32_t answer = C_ZOVUISwitchShowEULA(ui(), c.policy, installTime, code.c_str(), "fr_FR",
                                                          c.hasDelay, c.delay, 0, &stateOut, c.checkOnly);
            if (static_cast<int64_t>(std::time(nullptr)) != now && attempt < 3) continue;
            EXPECT_EQ(answer, c.answer);
            EXPECT_EQ(stateOut, c.stateOut);
            const Lines all = lines();
            EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.lines);
            break;
        }
        uint32_t phase = 0;
        char language[6] = {};
        const uint32_t state = C_EULA_GetState(eula.get(), code.c_str(), &phase, language);
        const bool written = state == EULA_STATE_ACCEPTED && phase == EULA_PHASE_LAUNCH &&
                             !(c.record && c.record->state == EULA_STATE_ACCEPTED && c.record->phase == EULA_PHASE_LAUNCH);
        EXPECT_EQ(written, c.recordWritten);
        if (c.recordWritten) {
            EXPECT_STREQ(language, "fr_FR");
        }
    }
};

TEST_F(EulaPolicy, UnknownStateFollowsTheInstallWindowAndTheCustomDelay) {
    const Case cases[] = {
        {"installed exactly 36 hours ago", {}, window, nullptr, 0, 0, false, 4, 0, 1, {atInstall}, true},
        {"one second earlier", {}, window + 1, nullptr, 0, 0, false, 4, 3, 255, {showing}, false},
        {"installed now", {}, 0, nullptr, 0, 0, false, 4, 3, 255, {showing}, false},
        {"installed in the future", {}, -100, nullptr, 0, 0, false, 4, 3, 255, {showing}, false},
        {"custom delay 60, installed 30 s ago", {}, 30, nullptr, 1, 60, false, 4, 0, 1,
         {"Custom EULA delay: 60 seconds", atInstall}, true},
        {"custom delay 60, installed 61 s ago", {}, 61, nullptr, 1, 60, true, 4, 2, 255,
         {"Custom EULA delay: 60 seconds"}, false},
        {"custom delay 0 forces the display", {}, 10, nullptr, 1, 0, false, 4, 3, 255, {forcing, showing}, false},
        {"negative custom delay suppresses", {}, window * 10, nullptr, 1, -1, false, 4, 0, 1, {suppressing}, false},
        {"custom-delay flag clear: the delay is not read", {}, 30, nullptr, 0, -1, false, 4, 0, 1, {atInstall}, true},
        {"check only", {}, window * 2, nullptr, 0, 0, true, 3, 2, 255, {}, false},
        {"mode 4", {}, window * 2, nullptr, 0, 0, false, 4, 3, 255, {showing}, false},
        {"mode 5", {}, window * 2, nullptr, 0, 0, false, 5, 3, 255, {showing}, false},
        {"the OEM policy", {}, 30, "OEM", 0, 0, false, 4, 3, 255, {oem, showing}, false},
        {"an install time far in the past", {}, earliest, nullptr, 0, 0, false, 4, 3, 255, {showing}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) run(cases[i], i);
}

TEST_F(EulaPolicy, StoredRecordDecides) {
    const Record acceptedAtLaunch{1, 4}, acceptedAtInstall{1, 3}, notAccepted{0, 3}, two{2, 4};
    const Case cases[] = {
        {"accepted at a launch", acceptedAtLaunch, window * 2, "OEM", 1, 0, false, 4, 0, 1, {accepted}, false},
        {"installer acceptance, OEM", acceptedAtInstall, 30, "OEM", 0, 0, false, 4, 3, 1, {oem, showing}, false},
        {"installer acceptance, \"OEM \"", acceptedAtInstall, 30, "OEM ", 0, 0, false, 4, 0, 1, {atInstall}, true},
        {"installer acceptance, \"oem\"", acceptedAtInstall, window + 1, "oem", 0, 0, false, 4, 3, 1, {showing}, false},
        {"not accepted, delay -1", notAccepted, 30, nullptr, 1, -1, false, 4, 0, 1, {suppressing}, false},
        {"not accepted, delay 0", notAccepted, 30, nullptr, 1, 0, true, 4, 2, 0, {}, false},
        {"not accepted, delay 100", notAccepted, 30, nullptr, 1, 100, true, 4, 2, 0, {}, false},
        {"not accepted, installed just now", notAccepted, 30, nullptr, 0, 0, false, 4, 3, 0, {showing}, false},
        {"state 2 as not accepted", two, 30, nullptr, 0, 0, false, 4, 3, 2, {showing}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) run(cases[i], i);
}

TEST_F(EulaPolicy, DirectModeAsksTheDialogThatThisLibraryDoesNotHave) {
    zovtest::DebugCapture debug;
    C_ZOVUISwitchServiceSetMode(ui(), ZOV_UISWITCH_MODE_DIRECT);
    uint32_t stateOut = 0;
    const int64_t longAgo = static_cast<int64_t>(std::time(nullptr)) - window * 3;
    EXPECT_EQ(C_ZOVUISwitchShowEULA(ui(), nullptr, longAgo, "TST", "en_US", 0, 0, 77, &stateOut, false), ZOV_ERR_BAD_LOAD);
    EXPECT_EQ(stateOut, EULA_STATE_UNKNOWN);
    EXPECT_EQ(debug.count("EULA: failed to find C_EULA_AskToAcceptEULA"), 1u) << debug.all();
    EXPECT_EQ(lines(), (Lines{showing}));
}

TEST_F(EulaPolicy, NoStateOutIsAllowed) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_EQ(C_ZOVUISwitchShowEULA(ui(), nullptr, now - 10, "TST", "en_US", 0, 0, 0, nullptr, false), 0u);
    EXPECT_EQ(C_ZOVUISwitchShowEULA(ui(), nullptr, now + 10, "TST", "en_US", 0, 0, 0, nullptr, false), 3u);
    EXPECT_EQ(C_ZOVUISwitchShowEULA(ui(), nullptr, now, "TST", "en_US", 1, -5, 0, nullptr, false), 0u);
}

}  // namespace
