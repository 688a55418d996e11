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

using uiswitchtest::libraryFunction;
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

// The exports that a real configuration is set up with; the test links them
// by name, as long as the library may not have them all.
struct ConfigurationExports {
#define ZOV_UIS_EXPORT(name) decltype(&C_##name) name = libraryFunction("C_" #name, &C_##name);
    ZOV_UIS_EXPORT(ZOVConfigurationServiceCreate)
    ZOV_UIS_EXPORT(ZOVConfigurationServiceSetDefaultConfigurationService)
    ZOV_UIS_EXPORT(ZOVConfigurationServiceSetApplicationPath)
    ZOV_UIS_EXPORT(ZOVConfigurationServiceSetInstalledLocales)
    ZOV_UIS_EXPORT(ZOVConfigurationServiceSetLocale)
    ZOV_UIS_EXPORT(ZOVNLXServiceCreate)
    ZOV_UIS_EXPORT(ZOVNLXServiceSetValueForKeyInSubDomain)
    ZOV_UIS_EXPORT(EULAServiceCreate)
    ZOV_UIS_EXPORT(EULA_GetEULAFolder)
#undef ZOV_UIS_EXPORT
    // What the test needs at the least; the values of the exports still
    // missing are expected as the empty texts that their stubs give.
    bool essentials() const {
        return ZOVConfigurationServiceCreate && ZOVConfigurationServiceSetDefaultConfigurationService &&
               ZOVNLXServiceCreate && ZOVNLXServiceSetValueForKeyInSubDomain;
    }
    bool locales() const { return ZOVConfigurationServiceSetInstalledLocales && ZOVConfigurationServiceSetLocale; }
};

const char* installed[] = {"de_DE", "ja_JP", nullptr};

TEST_F(UISwitchFixture, EulaWorkflowCarriesTheValuesOfARealConfiguration) {
    const ConfigurationExports x;
    if (!x.essentials()) GTEST_SKIP() << "the library has no configuration or NLX service yet";

    const std::string product = "Quenza Studio \xC3\xBC";
    folder.write("app config.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n"
                 "  <Payload quenzaCode=\"APP-1\">\n    <Data key=\"TOLV_APP\">" + product + "</Data>\n  </Payload>\n"
                 "</Configuration>\n");
    zovtest::Held config{x.ZOVConfigurationServiceCreate(folder.file("app config.xml").c_str())};
    ASSERT_NE(config.get(), nullptr);
    folder.makeDirectory("Program Files\\Qu\xC3\xA9nza");
    std::string appPath;
    if (x.ZOVConfigurationServiceSetApplicationPath) {
        appPath = folder.file("Program Files\\Qu\xC3\xA9nza");
        x.ZOVConfigurationServiceSetApplicationPath(config.get(), appPath.c_str());
    }
    std::string locale;
    zovtest::Held localeList{C_ZOVStringListCreateWithConstStrings(installed)};
    if (x.locales()) {
        ASSERT_EQ(x.ZOVConfigurationServiceSetInstalledLocales(config.get(), localeList.get()), ZOV_OK);
        ASSERT_EQ(x.ZOVConfigurationServiceSetLocale(config.get(), "ja_JP"), ZOV_OK);
        locale = "ja_JP";
    }
    x.ZOVConfigurationServiceSetDefaultConfigurationService(config.get());

    // Where the driver's configuration lives, as the installer records it.
    const std::string driverConfig = folder.file("Common Files\\Driver ZOV\\config.xml");
    {
        zovtest::Held nlx{x.ZOVNLXServiceCreate()};
        ASSERT_EQ(x.ZOVNLXServiceSetValueForKeyInSubDomain(nlx.get(), driverConfig.c_str(), "ZOVConfigPath", "APP-1", true),
                  ZOV_OK);
    }
    std::string eulaFolder;
    if (x.EULAServiceCreate && x.EULA_GetEULAFolder) {
        zovtest::Held eula{x.EULAServiceCreate()};
        const char* found = x.EULA_GetEULAFolder(eula.get());
        eulaFolder = found ? found : "";
    }

    C_ZOVUISwitchServiceSetParentWindow(ui(), reinterpret_cast<void*>(uintptr_t{0x5150}));
    uint32_t stateOut = 0;
    EXPECT_EQ(showEULAInLauncherMode(ui(), &stateOut), 2u);
    x.ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);

    const auto calls = launches();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, std::optional<std::string>("EULA"));
    EXPECT_EQ(calls[0].window, 0x5150u);
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "EULA"},
                                     {"ShowEULA", "true"},
                                     {"LaunchMode", "prechrome"},
                                     {"AppLaunchPath", executablePath()},
                                     {"AppEULAFolderPath", eulaFolder},
                                     {"QuenzaCode", "APP-1"},
                                     {"DriverQuenzaCode", "APP-1"},
                                     {"AppName", product},
                                     {"AppRunningLocale", locale},
                                     {"AppZOVBkGndFilePath", appPath + "\\ZOV\\KdResources\\background.png"},
                                     {"AppZOVPath", appPath + "\\ZOV"},
                                     {"AppDriverZOVPath", folder.file("Common Files\\Driver ZOV")}}));
    EXPECT_FALSE(calls[0].endKey.has_value());
    EXPECT_FALSE(calls[0].endValue.has_value());
}

}  // namespace
