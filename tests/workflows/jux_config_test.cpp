// The update-notification service over a real default configuration service
// made from a configuration file: what the host's file says decides the line
// that the service logs when it is built.
#include <gtest/gtest.h>

#include <zovservices.h>

#include <string>
#include <vector>

#include "config/config_fixture.h"
#include "jux_api.h"

namespace {

using cfgtest::configXml;
using cfgtest::data;
using Lines = std::vector<std::string>;

std::string updater(const std::string& channelData) {
    return "  <Other quenzaCode=\"UPD-7\">\n" + data("UpdateID", "U-1") + channelData + "  </Other>\n";
}

struct FileCase {
    const char* name;
    std::string xml;
    std::string line;
};

const FileCase kFileCases[] = {
    {"Suppressed", configXml("APP1", data("Updates", "Updates") + data("QuenzaUpdaterCodeV2", "UPD-7"),
                             updater(data("ChannelType", "Quenza"))),
     "config: Updates are suppressed."},
    {"NoUpdaterCode", configXml("APP1", data("Updates", "Suppress")),
     "config: No QuenzaUpdaterCode found in configuration; JUX will be disabled."},
    {"QuenzaChannel", configXml("APP1", data("Updates", "updates") + data("QuenzaUpdaterCode", "UPD-7"),
                                updater(data("ChannelType", "Quenza"))),
     "config: Updates are not suppressed."},
    {"MissingChannel", configXml("APP1", data("QuenzaUpdaterCodeV2", "UPD-7"), updater("")),
     "config: JUX channel type is [] (not [Quenza]); JUX will be disabled."},
};

TEST(UpdateNotificationsWithAConfigurationFile, TheDefaultServicesFileDecidesTheSettingsLine) {
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        cfgtest::ConfigWorld world;
        ZOVConfigurationServiceRef configuration = world.create(c.xml);
        ASSERT_NE(configuration, nullptr);
        C_ZOVConfigurationServiceSetDefaultConfigurationService(configuration);
        C_ZOVRelease(configuration);  // the default keeps it
        {
            workflowtest::JuxLog log;
            ZOVJUXServiceRef service = C_ZOVJUXServiceCreate();
            ASSERT_NE(service, nullptr);
            C_ZOVRelease(service);
            EXPECT_EQ(log.lines(), Lines{" JUXService: " + c.line + "\r\n"});
        }
        C_ZOVConfigurationServiceSetDefaultConfigurationService(nullptr);
    }
}

}  // namespace
