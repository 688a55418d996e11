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

const char* installed[] = {"de_DE", "ja_JP", nullptr};

TEST_F(UISwitchFixture, EulaWorkflowCarriesTheValuesOfARealConfiguration) {
    // The installer's records, in the cache store (there is no master store,
    // so the configuration stays file-based). The driver has a code of its
    // own, and each payload records a configuration path of its own, so that
    // a value read from the application's payload instead of the driver's
    // shows.
    const std::string driverConfig = folder.file("Common Files\\Driver ZOV\\config.xml");
    const std::string appConfig = folder.file("Program Files\\App ZOV\\config.xml");
    {
        zovtest::Held nlx{C_ZOVNLXServiceCreate()};
        auto record = [&](const std::string& value, const char* key, const char* payload) {
            return C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx.get(), value.c_str(), key, payload, true);
        };
        ASSERT_EQ(record("DRV-7", "DefaultDriverPayload", "APP-1"), ZOV_OK);
        ASSERT_EQ(record(driverConfig, "ZOVConfigPath", "DRV-7"), ZOV_OK);
        ASSERT_EQ(record(appConfig, "ZOVConfigPath", "APP-1"), ZOV_OK);
    }

    const std::string product = "Quenza Studio \xC3\xBC";
    folder.write("app config.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                 "  <Payload quenzaCode=\"APP-1\">\n    <Data key=\"TOLV_APP\">" + product + "</Data>\n  </Payload>\n"
                 "</Configuration>\n");
    zovtest::Held config{C_ZOVConfigurationServiceCreate(folder.file("app config.xml").c_str())};
    ASSERT_NE(config.get(), nullptr);
    // The application's folder holds the EULA documents under their default folder name.
    const std::string appPath = folder.file("Program Files\\Qu\xC3\xA9nza");
    folder.makeDirectory("Program Files\\Qu\xC3\xA9nza\\Legal");
    C_ZOVConfigurationServiceSetApplicationPath(config.get(), appPath.c_str());
    zovtest::Held localeList{C_ZOVStringListCreateWithConstStrings(installed)};
    ASSERT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(config.get(), localeList.get()), ZOV_OK);
    ASSERT_EQ(C_ZOVConfigurationServiceSetLocale(config.get(), "ja_JP"), ZOV_OK);
    C_ZOVConfigurationServiceSetDefaultConfigurationService(config.get());

    C_ZOVUISwitchServiceSetParentWindow(ui(), reinterpret_cast<void*>(uintptr_t{0x5150}));
    uint32_t stateOut = 0;
    EXPECT_EQ(showEULAInLauncherMode(ui(), &stateOut), 2u);
    C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);

    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, std::optional<std::string>("EULA"));
    EXPECT_EQ(calls[0].window, 0x5150u);
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "EULA"},
                                     {"ShowEULA", "true"},
                                     {"LaunchMode", "prechrome"},
                                     {"AppLaunchPath", executablePath()},
                                     {"AppEULAFolderPath", appPath + "\\Legal"},
                                     {"QuenzaCode", "APP-1"},
                                     {"DriverQuenzaCode", "DRV-7"},
                                     {"AppName", product},
                                     {"AppRunningLocale", "ja_JP"},
                                     {"AppZOVBkGndFilePath", appPath + "\\ZOV\\KdResources\\background.png"},
                                     {"AppZOVPath", appPath + "\\ZOV"},
                                     {"AppDriverZOVPath", folder.file("Common Files\\Driver ZOV")}}));
    EXPECT_FALSE(calls[0].endKey.has_value());
    EXPECT_FALSE(calls[0].endValue.has_value());
}

}  // namespace
