// The service's lines under "config", read back from a file logger that the
// host added to the default logging service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_fixture.h"
#include "logging/log_file.h"
#include "support/export_table.h"
#include "support/library_copy.h"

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

// The service holds the default logging service itself, so its lines reach
// the host's loggers also in a copy of the library whose own file the loader
// does not find (where every client stub fails).
TEST(ConfigLogInACopy, TheServiceLogsThroughTheLoggingServiceItHolds) {
    zovtest::Scenario scenario({}, "zov config copy.dll", "zov config c\xC3\xB3pia");
    zovtest::ExportTable x(scenario.library());
    const zovtest::TempFolder& folder = scenario.folder();
    ZOVLoggingServiceRef logging = x.C_ZOVLoggingServiceCreateWithID(nullptr);
    ZOVLoggerRef logger = x.C_ZOVLoggerCreateFileLoggerWithPath(folder.file("host.log").c_str());
    ASSERT_NE(logger, nullptr);
    x.C_ZOVLoggingServiceAddLogger(logging, logger);
    x.C_ZOVRelease(logger);

    folder.write("app.xml", configXml(nullptr, ""));
    ZOVConfigurationServiceRef service = x.C_ZOVConfigurationServiceCreate(folder.file("app.xml").c_str());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(x.C_ZOVConfigurationServiceSetLocale(service, "en_US"), ZOV_ERR_UNAVAILABLE);

    Lines logged;
    for (const std::string& body : zovtest::bodies(folder.read("host.log")))
        if (body.find(" config: ") != std::string::npos) logged.push_back(body);
    Lines expected{line("Loading configuration for " + folder.file("app.xml")),
                   line("ERROR: No payload code provided for host app"),
                   line("Cannot set locale to \"en_US\" because it is not in the list of installed locales")};
    EXPECT_EQ(logged, expected);
    x.C_ZOVRelease(service);
    x.C_ZOVRelease(logging);
}

}  // namespace
