// The service's lines under "config", read back from a file logger that the
// host added to the default logging service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_fixture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;

namespace {

using Lines = std::vector<std::string>;

std::string line(const std::string& message) { return " config: " + message + "\r\n"; }

class ConfigLog : public ::testing::Test {
protected:
    Lines lines() const { return log.lines(" config: "); }

    ConfigWorld world;
    cfgtest::DefaultLog log{world.folder(), "config.log"};
};

TEST_F(ConfigLog, PathsThatGiveNoServiceSayWhyAtLevelOne) {
    std::string missing = world.folder().file("missing.xml");
    EXPECT_EQ(C_ZOVConfigurationServiceCreate(missing.c_str()), nullptr);
    world.writeConfig("bad.xml", "<configuration/>");
    EXPECT_EQ(C_ZOVConfigurationServiceCreate(world.folder().file("bad.xml").c_str()), nullptr);
    // The invalid file is dropped without a line of the service.
    EXPECT_EQ(lines(), Lines{line("Can't create service instance: File Path doesnt exists " + missing)});
}

TEST_F(ConfigLog, LoadingAFileBasedServiceWithItsOwnCode) {
    std::string path = world.writeConfig("app.xml", configXml("APP", ""));
    ZOVConfigurationServiceRef service = C_ZOVConfigurationServiceCreate(path.c_str());
    ASSERT_NE(service, nullptr);
    Lines expected{line("Loading configuration for " + path),
                   line("Found payload code APP"),
                   line("Failed to find install-time driver payload; payload acts as its own driver"),
                   line("Host app was installed, but license configuration missing from NLX!"),
                   line("Falling back to file-based license configuration"),
                   line("payload code: APP"),
                   line("driver payload code: APP"),
                   line("Done loading configuration")};
    EXPECT_EQ(lines(), expected);
    C_ZOVRelease(service);
}

TEST_F(ConfigLog, LoadingWithADefaultCodeOrNone) {
    std::string withDefault = world.writeConfig("default.xml", configXml(nullptr, data("defaultQuenzaCode", "DEF")));
    std::string without = world.writeConfig("none.xml", configXml(nullptr, ""));
    ZOVConfigurationServiceRef a = C_ZOVConfigurationServiceCreate(withDefault.c_str());
    ZOVConfigurationServiceRef b = C_ZOVConfigurationServiceCreate(without.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Lines expected{line("Loading configuration for " + withDefault),
                   line("Found default (non-installed) payload code DEF"),
                   line("Failed to find install-time driver payload; payload acts as its own driver"),
                   line("Falling back to file-based license configuration"),
                   line("payload code: DEF"),
                   line("driver payload code: DEF"),
                   line("Done loading configuration"),
                   line("Loading configuration for " + without),
                   line("ERROR: No payload code provided for host app")};
    EXPECT_EQ(lines(), expected);
    C_ZOVRelease(a);
    C_ZOVRelease(b);
}

TEST_F(ConfigLog, AMissingMediaTagNamesTheDefaultPolicy) {
    ZOVConfigurationServiceRef service = world.create(configXml("APP", ""));
    ASSERT_NE(service, nullptr);
    size_t before = lines().size();
    char buffer[128];
    C_ZOVConfigurationServiceMediaTag(service, buffer, nullptr, nullptr);
    Lines after = lines();
    Lines expected{line("No media tag found for payload APP"), line("Using default media policy RET")};
    EXPECT_EQ(Lines(after.begin() + before, after.end()), expected);
    C_ZOVRelease(service);
}

}  // namespace
