// The EULA workflow that launcher mode starts: its twelve pairs and the
// closing pair, the type and the parent window.
#include <gtest/gtest.h>
#include <windows.h>
#include <zovservices.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "uiswitch_fixture.h"

namespace {

using uiswitchtest::Pairs;
using uiswitchtest::UISwitchFixture;

std::string executablePath() {
    wchar_t wide[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, wide, MAX_PATH);
    return zovtest::narrow(wide);
}

// A launch of the EULA workflow: state 255 (no record can be chosen), an
// install time long past, launcher mode.
uint32_t showEULAInLauncherMode(ZOVUISwitchServiceRef ui, uint32_t* stateOut) {
    C_ZOVUISwitchServiceSetMode(ui, ZOV_UISWITCH_MODE_LAUNCHER);
    const int64_t longAgo = static_cast<int64_t>(std::time(nullptr)) - 10 * 129600;
    return C_ZOVUISwitchShowEULA(ui, nullptr, longAgo, "TST1", "en_US", 0, 0, 0, stateOut, false);
}

TEST_F(UISwitchFixture, EulaWorkflowWithoutConfigurationHasEmptyValuesNeverNull) {
    C_ZOVUISwitchServiceSetParentWindow(ui(), reinterpret_cast<void*>(uintptr_t{0xBEEF}));
    // The launcher's own answer does not change the policy's.
    zovtest::ScopedEnv failing("ZELTH_LAUNCHER_RESULT", "1");
    uint32_t stateOut = 0;
    EXPECT_EQ(showEULAInLauncherMode(ui(), &stateOut), 2u);
    EXPECT_EQ(stateOut, EULA_STATE_UNKNOWN);

    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, std::optional<std::string>("EULA"));
    EXPECT_EQ(calls[0].window, 0xBEEFu);
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "EULA"},
                                     {"ShowEULA", "true"},
                                     {"LaunchMode", "prechrome"},
                                     {"AppLaunchPath", executablePath()},
                                     {"AppEULAFolderPath", ""},
                                     {"QuenzaCode", ""},
                                     {"DriverQuenzaCode", ""},
                                     {"AppName", ""},
                                     {"AppRunningLocale", ""},
                                     {"AppZOVBkGndFilePath", "\\ZOV\\KdResources\\background.png"},
                                     {"AppZOVPath", "\\ZOV"},
                                     {"AppDriverZOVPath", ""}}));
    // The list ends with a pair of two NULLs.
    EXPECT_FALSE(calls[0].endKey.has_value());
    EXPECT_FALSE(calls[0].endValue.has_value());

    const auto messages = lines();
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(messages.front(), "EULA has never been accepted; showing EULA.");
    EXPECT_EQ(messages[1], "Key Value WorkFlowType [EULA]");
    EXPECT_EQ(messages[messages.size() - 2], "SolApp");
    EXPECT_EQ(messages.back(), "Not Found");
}

}  // namespace
