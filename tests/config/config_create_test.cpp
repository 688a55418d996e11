// Creating configuration services from files, the process default, and the
// payload codes and install state a file-based service answers.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "config_fixture.h"
#include "support/debug_capture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;
using cfgtest::text;

namespace {

TEST(ConfigCreate, NullPathWithoutDefaultIsNull) {
    EXPECT_EQ(C_ZOVConfigurationServiceCreate(nullptr), nullptr);
}

TEST(ConfigCreate, PathsThatGiveNoService) {
    ConfigWorld world;
    struct Case {
        const char* what;
        std::string xml;  // empty: no file is written
    } cases[] = {
        {"missing file", ""},
        {"root not named Configuration", "<configuration><Payload quenzaCode=\"A\"/></configuration>"},
        {"second Payload", "<Configuration><Payload quenzaCode=\"A\"/><Payload/></Configuration>"},
        {"parse error", "<Configuration><Payload quenzaCode=\"A\">"},
        {"empty file", " "},
    };
    for (const Case& c : cases) {
        std::string path = world.folder().file("nothing here.xml");
        DeleteFileW(zovtest::widen(path).c_str());
        if (!c.xml.empty()) world.writeConfig("nothing here.xml", c.xml);
        EXPECT_EQ(C_ZOVConfigurationServiceCreate(path.c_str()), nullptr) << c.what;
    }
}

TEST(ConfigCreate, AServiceFromARelativePathKnowsItsFullPathAndCodes) {
    ConfigWorld world;
    world.writeConfig("app config.xml", configXml("APP-1", data("Greeting", "Hallo")));
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(zovtest::widen(world.folder().path()).c_str()));
    ZOVConfigurationServiceRef service = C_ZOVConfigurationServiceCreate("app config.xml");
    SetCurrentDirectoryW(previous);
    ASSERT_NE(service, nullptr);

    EXPECT_EQ(C_ZOVGetTypeID(service), ZOV_TYPE_CONFIGURATION);
    EXPECT_EQ(text(C_ZOVConfigurationServiceBaseConfigPath(service)), world.folder().file("app config.xml"));
    EXPECT_EQ(text(C_ZOVConfigurationServiceAppPayloadCode(service)), "APP-1");
    // No database names a driver: the payload is its own.
    EXPECT_EQ(text(C_ZOVConfigurationServiceDriverPayloadCode(service)), "APP-1");
    // Nothing in the master store: file-based, so not installed.
    EXPECT_FALSE(C_ZOVConfigurationServiceIsInstalled(service));
    EXPECT_EQ(C_ZOVConfigurationServiceInstallDate(service), 0);
    C_ZOVRelease(service);
}

TEST(ConfigCreate, PayloadCodeSources) {
    ConfigWorld world;
    struct Case {
        const char* what;
        std::string xml;
        const char* code;  // NULL: no code
    } cases[] = {
        {"quenzaCode wins over defaultQuenzaCode", configXml("APP-1", data("defaultQuenzaCode", "DEF-1")), "APP-1"},
        {"empty quenzaCode: defaultQuenzaCode", configXml("", data("defaultQuenzaCode", "DEF-1")), "DEF-1"},
        {"no attribute: defaultQuenzaCode", configXml(nullptr, data("defaultQuenzaCode", "DEF-1")), "DEF-1"},
        {"neither", configXml(nullptr, data("Other", "x")), nullptr},
        {"no Payload at all", "<Configuration/>", nullptr},
        {"declaration only", "<?xml version=\"1.0\"?>", nullptr},
    };
    for (const Case& c : cases) {
        ZOVConfigurationServiceRef service = world.create(c.xml);
        ASSERT_NE(service, nullptr) << c.what;
        EXPECT_EQ(text(C_ZOVConfigurationServiceAppPayloadCode(service)), text(c.code)) << c.what;
        EXPECT_EQ(text(C_ZOVConfigurationServiceDriverPayloadCode(service)), text(c.code)) << c.what;
        EXPECT_FALSE(C_ZOVConfigurationServiceIsInstalled(service)) << c.what;
        EXPECT_EQ(C_ZOVConfigurationServiceInstallDate(service), 0) << c.what;
        C_ZOVRelease(service);
    }
}

TEST(ConfigCreate, TheDefaultIsHandedOutRetainedAndOutlivesItsCreator) {
    ConfigWorld world;
    ZOVConfigurationServiceRef service = world.create(configXml("APP-1", ""));
    ASSERT_NE(service, nullptr);
    C_ZOVConfigurationServiceSetDefaultConfigurationService(service);
    C_ZOVRelease(service);  // the default keeps it

    ZOVConfigurationServiceRef first = C_ZOVConfigurationServiceCreate(nullptr);
    ZOVConfigurationServiceRef second = C_ZOVConfigurationServiceCreate(nullptr);
    EXPECT_EQ(first, service);
    EXPECT_EQ(second, service);
    EXPECT_EQ(text(C_ZOVConfigurationServiceAppPayloadCode(first)), "APP-1");
    C_ZOVRelease(first);
    C_ZOVRelease(second);

    C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceCreate(nullptr), nullptr);
}

TEST(ConfigCreate, TheDefaultCanBeReplacedWhileOtherThreadsTakeIt) {
    // The services of a host (EULA, updates, UI switch) take the default on
    // their own threads while the host replaces it; the default is each
    // service's last holder, so a default taken as it is replaced must still be
    // alive and answer.
    ConfigWorld world;
    const std::string path = world.writeConfig("racing config.xml", configXml("APP-RACE", ""));
    std::atomic<bool> done{false};
    std::atomic<int> taken{0}, wrong{0};
    std::vector<std::thread> takers;
    for (int t = 0; t < 3; ++t) {
        takers.emplace_back([&] {
            while (!done) {
                ZOVConfigurationServiceRef service = C_ZOVConfigurationServiceCreate(nullptr);
                if (!service) continue;
                ++taken;
                if (text(C_ZOVConfigurationServiceAppPayloadCode(service)) != "APP-RACE") ++wrong;
                C_ZOVRelease(service);
            }
        });
    }
    // Replaced until the takers have taken it often: on a loaded machine they
    // may get going only after many rounds.
    constexpr int kRounds = 400, kTakes = 1000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (int round = 0; (round < kRounds || taken < kTakes) && std::chrono::steady_clock::now() < deadline; ++round) {
        ZOVConfigurationServiceRef service = C_ZOVConfigurationServiceCreate(path.c_str());
        ASSERT_NE(service, nullptr);
        C_ZOVConfigurationServiceSetDefaultConfigurationService(service);
        C_ZOVRelease(service);  // the default is now its only holder
        C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);
    }
    done = true;
    for (auto& t : takers) t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(taken, kTakes);
}

TEST(ConfigCreate, ExportsAnswerTheirFixedValuesForANullHandle) {
    EXPECT_FALSE(C_ZOVConfigurationServiceIsInstalled(nullptr));
    EXPECT_EQ(C_ZOVConfigurationServiceInstallDate(nullptr), 0);
    EXPECT_EQ(C_ZOVConfigurationServiceAppPayloadCode(nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceDriverPayloadCode(nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceBaseConfigPath(nullptr), nullptr);
    char buffer[16] = "untouched";
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKey(nullptr, buffer, sizeof buffer, "k", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKeyInLocale(nullptr, buffer, sizeof buffer, "k", "", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKey(nullptr, "v", "k", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKeyInLocale(nullptr, "v", "k", "", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKey(nullptr, "k", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKeyInLocale(nullptr, "k", "", nullptr, false), 6u);
    EXPECT_TRUE(C_ZOVConfigurationIsAppAllowedtobeRelaunched(nullptr));
    EXPECT_FALSE(C_ZOVConfigurationIsRegistrationSuppressed(nullptr));
    EXPECT_FALSE(C_ZOVConfigurationIsGrowlSuppressed(nullptr));
    EXPECT_EQ(C_ZOVConfigurationServiceUpdaterCode(nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeCount(nullptr), 0u);
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeAtIndex(nullptr, 0), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceMediaTag(nullptr, buffer, nullptr, nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceProductName(nullptr, 0, buffer, sizeof buffer), 1u);
    // A missing buffer is reported before the missing handle.
    EXPECT_EQ(C_ZOVConfigurationServiceProductName(nullptr, 0, nullptr, 16), 8u);
    EXPECT_EQ(C_ZOVConfigurationServiceProductName(nullptr, 0, buffer, 0), 8u);
    EXPECT_STREQ(buffer, "untouched");
}

TEST(ConfigCreate, NullKeyValueAndLocaleAreRefused) {
    ConfigWorld world;
    ZOVConfigurationServiceRef service = world.create(configXml("APP-1", data("k", "v")));
    ASSERT_NE(service, nullptr);
    char buffer[16] = "untouched";
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKey(service, buffer, sizeof buffer, nullptr, nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKeyInLocale(service, buffer, sizeof buffer, "k", nullptr, nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKey(service, nullptr, "k", nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKey(service, "v", nullptr, nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKeyInLocale(service, "v", "k", nullptr, nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKey(service, nullptr, nullptr, false), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKeyInLocale(service, "k", nullptr, nullptr, false), 6u);
    EXPECT_STREQ(buffer, "untouched");
    C_ZOVRelease(service);
}

}  // namespace
