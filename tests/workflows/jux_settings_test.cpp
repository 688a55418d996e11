// What the update-notification service reads of its configuration when it is
// built, and what it concludes. Each case makes a real configuration service
// from a small configuration file, with values of its own in the database's
// master store where the case needs them, and sets it as the process default.
#include <gtest/gtest.h>
#include <quenza_marl.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/config_fixture.h"
#include "config/configuration_service.h"
#include "jux_api.h"
#include "marl/marl_fixture.h"
#include "workflows/jux_service.h"

namespace {

using cfgtest::configXml;
using cfgtest::data;
using Lines = std::vector<std::string>;

// Reads an object's count through the protected accessor of its base.
struct CountProbe : ZOVRefObject {
    static int32_t of(const ZOVRefObject* object) { return (object->*(&CountProbe::referenceCount))(); }
};

const std::string kLongID(5000, 'I');
const std::string kLongName(5000, 'N');
const char kSuppressed[] = "config: Updates are suppressed.";
const char kEnabled[] = "config: Updates are not suppressed.";
const char kNoUpdaterCode[] = "config: No QuenzaUpdaterCode found in configuration; JUX will be disabled.";
std::string channelLine(const std::string& channel) {
    return "config: JUX channel type is [" + channel + "] (not [Quenza]); JUX will be disabled.";
}

// The host's payload "APP1" with the given entries, and the updater "UPD-7"
// with its own.
std::string host(const std::string& payloadData, const std::string& updaterData = "") {
    return configXml("APP1", payloadData, "  <Other quenzaCode=\"UPD-7\">\n" + updaterData + "  </Other>\n");
}
const std::string kUpdaterCode = data("QuenzaUpdaterCodeV2", "UPD-7");
const std::string kQuenza = data("ChannelType", "Quenza");

struct StoreValue {
    const char* subdomain;
    const char* key;
    const char* value;
};
using Store = std::vector<StoreValue>;

// Writes the values into the master store of the world's folders with the
// database library that the library itself loads.
void writeMaster(const Store& store) {
    if (store.empty()) return;
    marltest::MarlModule marl(zovtest::exeDirectory() + "\\quenza_marl.dll");
    NLXSession session = nullptr;
    ASSERT_EQ(marl.api().openSession(&session), MARL_OK);
    for (const StoreValue& v : store) EXPECT_EQ(marl.api().set(session, v.subdomain, v.key, v.value), MARL_OK);
    EXPECT_EQ(marl.api().closeSession(session), MARL_OK);
}

// Installed: "DRV1" drove the install of "APP1" and its configuration is in
// the store, so the store alone answers, the updater code included.
const Store kInstalled{{"APP1", "DefaultDriverPayload", "DRV1"},
                       {"DRV1", "QuenzaUpdaterCodeV2", "UPD-7"},
                       {"UPD-7", "ChannelType", "Quenza"}};
Store installed(Store more) {
    more.insert(more.begin(), kInstalled.begin(), kInstalled.end());
    return more;
}

struct SettingsCase {
    const char* name;
    std::string xml;  // empty: no default configuration service
    Lines lines;      // the service's log lines
    bool disabled;
    std::string updaterCode, updateID, displayName;
    Store store = {};  // values in the master store
};

const SettingsCase kCases[] = {
    {"NoConfigurationService", "", {"ERROR: we couldn't get a config service!"}, true, "", "", ""},
    // Suppressed: nothing further is read, not even the updater code.
    {"UpdatesSuppressed", host(data("Updates", "Updates") + kUpdaterCode, data("UpdateID", "U-1") + kQuenza),
     {kSuppressed}, true, "", "", ""},
    // Only the key's own name suppresses, compared whole and case-sensitively.
    {"SuppressDoesNotSuppress", host(data("Updates", "Suppress")), {kNoUpdaterCode}, true, "", "", ""},
    {"SmallLettersDoNotSuppress", host(data("Updates", "updates")), {kNoUpdaterCode}, true, "", "", ""},
    {"CapitalLettersDoNotSuppress", host(data("Updates", "UPDATES") + kUpdaterCode, kQuenza), {kEnabled}, false,
     "UPD-7", "", ""},
    {"NoUpdaterCode", host("", data("UpdateID", "U-1") + kQuenza), {kNoUpdaterCode}, true, "", "", ""},
    {"EmptyUpdaterCode", host(data("QuenzaUpdaterCodeV2", ""), kQuenza), {kNoUpdaterCode}, true, "", "", ""},
    {"QuenzaChannelEnables",
     host(kUpdaterCode, data("UpdateID", kLongID) + data("DisplayName", kLongName) + kQuenza), {kEnabled}, false,
     "UPD-7", kLongID, kLongName},
    {"MissingChannel", host(kUpdaterCode, data("UpdateID", "U-1")), {channelLine("")}, true, "UPD-7", "U-1", ""},
    {"ChannelInSmallLetters", host(kUpdaterCode, data("DisplayName", "Updater") + data("ChannelType", "quenza")),
     {channelLine("quenza")}, true, "UPD-7", "", "Updater"},
    // The driver's and the application's payloads apart: each read of
    // "Updates" sees only its own payload's value.
    {"InstalledWithoutUpdates", host(""), {kEnabled}, false, "UPD-7", "", "", kInstalled},
    {"UpdatesInTheDriverPayloadOnly", host(""), {kSuppressed}, true, "", "", "",
     installed({{"DRV1", "Updates", "Updates"}})},
    {"UpdatesInTheAppPayloadOnly", host(""), {kSuppressed}, true, "", "", "",
     installed({{"APP1", "Updates", "Updates"}})},
    // The driver payload's value decides when it has one.
    {"TheDriversOtherValueWins", host(""), {kEnabled}, false, "UPD-7", "", "",
     installed({{"DRV1", "Updates", "No"}, {"APP1", "Updates", "Updates"}})},
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class JuxSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(JuxSettings, AreJudgedOnceWhenBuiltAndTheConfigurationIsHeldUntilTheServiceGoes) {
    const SettingsCase& c = GetParam();
    cfgtest::ConfigWorld world;
    ASSERT_NO_FATAL_FAILURE(writeMaster(c.store));
    _ZOVConfigurationService* configuration = nullptr;
    if (!c.xml.empty()) {
        configuration = _ZOVConfigurationService::create(world.writeConfig("host config.xml", c.xml).c_str());
        ASSERT_NE(configuration, nullptr);
        _ZOVConfigurationService::setDefaultConfigurationService(configuration);
    }
    workflowtest::JuxLog log;
    auto* service = new _ZOVJUXService();
    EXPECT_EQ(service->disabled(), c.disabled);
    EXPECT_EQ(service->updaterCode(), c.updaterCode);
    EXPECT_EQ(service->updateID(), c.updateID);
    EXPECT_EQ(service->displayName(), c.displayName);
    Lines expected;
    for (const std::string& message : c.lines) expected.push_back(" JUXService: " + message + "\r\n");
    EXPECT_EQ(log.lines(), expected);

    if (configuration) {
        // Ours, the default's and the service's; the service keeps its own
        // after the default is cleared, and gives it back when it goes.
        EXPECT_EQ(CountProbe::of(configuration), 3);
        _ZOVConfigurationService::setDefaultConfigurationService(nullptr);
        EXPECT_EQ(CountProbe::of(configuration), 2);
    }
    service->release();
    if (configuration) {
        EXPECT_EQ(CountProbe::of(configuration), 1);
        configuration->release();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JuxSettings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
