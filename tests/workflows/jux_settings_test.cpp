// What the update-notification service reads of its configuration when it is
// built, and what it concludes. Each case runs in a copy of this executable
// beside a double of the library's own file that answers the configuration
// exports from scripted settings and records which were asked, in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "jux_api.h"
#include "support/library_copy.h"
#include "support/process.h"
#include "support/relocated_child.h"
#include "support/temp_folder.h"
#include "workflows/jux_service.h"

namespace {

using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<const char*, std::string>>;

const std::string kLongName(5000, 'N');

struct SettingsCase {
    const char* name;
    Settings settings;
    Lines reads;  // the double's record of the calls, in order
    Lines lines;  // the service's log lines
    bool disabled;
    std::string updateID, displayName;
};

const Lines kUpdatesReads{"create NULL", "value __DRV_PAYLOAD__ Updates 0", "value __APP_PAYLOAD__ Updates 0"};
Lines reads(Lines more) {
    Lines all = kUpdatesReads;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
const Lines kChannelReads = reads({"updaterCode", "value UPD-7 UpdateID 0", "value UPD-7 DisplayName 0",
                                   "value UPD-7 ChannelType 0", "release"});
const char kUpdater[] = "JUXCFG_UPDATER_CODE";
const char kDriverUpdates[] = "JUXCFG___DRV_PAYLOAD___Updates";
const char kAppUpdates[] = "JUXCFG___APP_PAYLOAD___Updates";
const char kChannel[] = "JUXCFG_UPD-7_ChannelType";
const std::string kDisabledBecause = "config: JUX channel type is [";

const SettingsCase kCases[] = {
    {"NoConfigurationService", {{"JUXCFG_NONE", "1"}}, {"create NULL"},
     {"ERROR: we couldn't get a config service!"}, true, "", ""},
    // Suppressed: nothing further is read, not even the updater code.
    {"UpdatesInTheDriverPayloadOnly", {{kDriverUpdates, "Updates"}, {kUpdater, "UPD-7"}, {kChannel, "Quenza"}},
     reads({"release"}), {"config: Updates are suppressed."}, true, "", ""},
    {"UpdatesInTheAppPayloadOnly", {{kAppUpdates, "Updates"}, {kUpdater, "UPD-7"}, {kChannel, "Quenza"}},
     reads({"release"}), {"config: Updates are suppressed."}, true, "", ""},
    // The driver payload's value decides when it has one.
    {"TheDriversOtherValueWins", {{kDriverUpdates, "No"}, {kAppUpdates, "Updates"}, {kUpdater, "UPD-7"},
                                  {kChannel, "Quenza"}},
     kChannelReads, {"config: Updates are not suppressed."}, false, "", ""},
    {"SuppressDoesNotSuppress", {{kDriverUpdates, "Suppress"}}, reads({"updaterCode", "release"}),
     {"config: No QuenzaUpdaterCode found in configuration; JUX will be disabled."}, true, "", ""},
    {"SmallLettersDoNotSuppress", {{kDriverUpdates, "updates"}, {kAppUpdates, "updates"}},
     reads({"updaterCode", "release"}),
     {"config: No QuenzaUpdaterCode found in configuration; JUX will be disabled."}, true, "", ""},
    {"QuenzaChannelEnables", {{kUpdater, "UPD-7"}, {kChannel, "Quenza"}, {"JUXCFG_UPD-7_UpdateID", "U-1"},
                              {"JUXCFG_UPD-7_DisplayName", kLongName}},
     kChannelReads, {"config: Updates are not suppressed."}, false, "U-1", kLongName},
    {"MissingChannel", {{kUpdater, "UPD-7"}, {"JUXCFG_UPD-7_UpdateID", "U-1"}}, kChannelReads,
     {kDisabledBecause + "] (not [Quenza]); JUX will be disabled."}, true, "U-1", ""},
    {"ChannelInSmallLetters", {{kUpdater, "UPD-7"}, {kChannel, "quenza"}}, kChannelReads,
     {kDisabledBecause + "quenza] (not [Quenza]); JUX will be disabled."}, true, "", ""},
};

const SettingsCase* findCase(const std::string& name) {
    for (const SettingsCase& c : kCases) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

// The settings asked for, in order. A value longer than the first buffer is
// asked for again with a larger one; that is still one setting.
Lines settingsAsked(const char* text) {
    Lines out;
    std::string all = text ? text : "";
    for (size_t start = 0, end; start < all.size(); start = end + 1) {
        end = all.find('\n', start);
        std::string call = all.substr(start, end - start);
        if (out.empty() || out.back() != call) out.push_back(call);
    }
    return out;
}

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

TEST(JuxSettingsChild, DISABLED_Run) {
    const SettingsCase* c = findCase(zovtest::childArgument());
    ASSERT_NE(c, nullptr) << zovtest::childArgument();
    workflowtest::JuxLog log;
    auto* service = new _ZOVJUXService();
    EXPECT_EQ(service->disabled(), c->disabled);
    EXPECT_EQ(service->updateID(), c->updateID);
    EXPECT_EQ(service->displayName(), c->displayName);

    using Calls = const char* (*)();
    HMODULE double_ = GetModuleHandleW(L"zovservices.dll");
    ASSERT_NE(double_, nullptr);
    auto calls = reinterpret_cast<Calls>(reinterpret_cast<void*>(GetProcAddress(double_, "juxDoubleCalls")));
    ASSERT_NE(calls, nullptr);
    // The configuration service is held until the service goes.
    Lines whileAlive = c->reads;
    if (!whileAlive.empty() && whileAlive.back() == "release") whileAlive.pop_back();
    EXPECT_EQ(settingsAsked(calls()), whileAlive);
    service->release();
    EXPECT_EQ(settingsAsked(calls()), c->reads);
    Lines expected;
    for (const std::string& message : c->lines) expected.push_back(" JUXService: " + message + "\r\n");
    EXPECT_EQ(log.lines(), expected);
}

class JuxSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(JuxSettings, AreReadAndJudgedOnceWhenTheServiceIsBuilt) {
    zovtest::TempFolder folder{"zov jux settings \xC3\xA9"};
    zovtest::copyBinary(folder, "jux_config_double\\zovservices.dll", "zovservices.dll");
    std::vector<std::unique_ptr<zovtest::ScopedEnv>> settings;
    for (const auto& [name, value] : GetParam().settings) {
        settings.push_back(std::make_unique<zovtest::ScopedEnv>(name, value.c_str()));
    }
    zovtest::RelocatedChild child(folder, "JuxSettingsChild.DISABLED_Run", GetParam().name);
    EXPECT_EQ(child.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, JuxSettings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
