// ZOVLogLevel and ZOVLogFormat, read from this process's environment once:
// every case runs in a process of its own and sets them before its first call.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <string>
#include <vector>

#include "log_file.h"
#include "support/temp_folder.h"

namespace {

using zovtest::bodies;
using zovtest::Held;
using zovtest::ScopedEnv;
using zovtest::TempFolder;
using Lines = std::vector<std::string>;

// Holds a service with a file logger in a temporary folder.
struct LoggedService {
    TempFolder folder;
    Held service{C_ZOVLoggingServiceCreateWithID("settings")};
    LoggedService() {
        Held logger(C_ZOVLoggerCreateFileLoggerWithPath(folder.file("settings.log").c_str()));
        C_ZOVLoggingServiceAddLogger(service.get(), logger.get());
    }
    void logEveryLevel() {
        for (int level = 1; level <= 5; ++level) C_ZOVLog(service.get(), "lvl", level, "%d", "level %d", level);
    }
    Lines lines() const { return bodies(folder.read("settings.log")); }
};

Lines levelsUpTo(int maximum) {
    Lines out;
    for (int level = 1; level <= maximum; ++level) out.push_back(" lvl: level " + std::to_string(level) + "\r\n");
    return out;
}

struct LevelCase {
    const char* name;
    const char* value;  // nullptr: unset
    int maximum;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LogLevelSetting : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LogLevelSetting, NamesTheHighestLevelWritten) {
    ScopedEnv level("ZOVLogLevel", GetParam().value);
    ScopedEnv format("ZOVLogFormat", nullptr);
    LoggedService logged;
    logged.logEveryLevel();
    EXPECT_EQ(logged.lines(), levelsUpTo(GetParam().maximum));
}

const std::string kLong64 = "off" + std::string(61, 'x');

INSTANTIATE_TEST_SUITE_P(
    Words, LogLevelSetting,
    ::testing::Values(LevelCase{"Unset", nullptr, 5}, LevelCase{"Empty", "", 5}, LevelCase{"Off", "off", 0},
                      LevelCase{"Critical", "critical", 1}, LevelCase{"Error", "error", 2},
                      LevelCase{"Warning", "warning", 3}, LevelCase{"Informational", "informational", 4},
                      LevelCase{"Debug", "debug", 5},
                      // Whole words, case-sensitive; anything else means debug.
                      LevelCase{"CapitalOff", "Off", 5}, LevelCase{"UpperDebug", "DEBUG", 5},
                      LevelCase{"OffAndMore", "offx", 5}, LevelCase{"WarningWithBlank", "warning ", 5},
                      LevelCase{"Chars64", kLong64.c_str(), 5}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

constexpr char kFormat[] = "No resource directory found for domain %s";

TEST(LogFormatSetting, ObscuredLinesCarryTheCategoryTheHashAndTheArgumentsOnly) {
    ScopedEnv format("ZOVLogFormat", "obscured");
    ScopedEnv level("ZOVLogLevel", nullptr);
    LoggedService logged;
    C_ZOVLog(logged.service.get(), "config", 3, "%s", kFormat, "__APP_RESOURCE__");
    C_ZOVLog(logged.service.get(), "config", 3, nullptr, kFormat);
    C_ZOVLog(logged.service.get(), nullptr, 3, "%s [%s]", kFormat, "a", "b");
    C_ZOVLog(logged.service.get(), "Service%sLoader", 1, ZOV_LOG_ALWAYS_CLEAR, "Failed to find %s", "x.dll");
    EXPECT_EQ(logged.lines(), (Lines{" /config0005529795/ __APP_RESOURCE__\r\n", " /config0005529795/ \r\n",
                                     " /<undefined>0005529795/ a [b]\r\n",
                                     " Service%sLoader: Failed to find x.dll\r\n"}));
}

TEST(LogFormatSetting, OtherWordsMeanClear) {
    ScopedEnv format("ZOVLogFormat", "Obscured");
    LoggedService logged;
    C_ZOVLog(logged.service.get(), "config", 3, "%s", kFormat, "d");
    EXPECT_EQ(logged.lines(), (Lines{" config: No resource directory found for domain d\r\n"}));
}

TEST(LoggingSettings, AreReadOncePerProcess) {
    ScopedEnv level("ZOVLogLevel", "error");
    ScopedEnv format("ZOVLogFormat", "obscured");
    TempFolder folder;
    {
        Held first(C_ZOVLoggingServiceCreateWithID(nullptr));
    }
    // Changed after the first service, then every service gone and a new one made.
    ScopedEnv laterLevel("ZOVLogLevel", "debug");
    ScopedEnv laterFormat("ZOVLogFormat", "clear");
    LoggedService logged;
    logged.logEveryLevel();
    EXPECT_EQ(logged.lines(), (Lines{" /lvl0214689172/ 1\r\n", " /lvl0214689172/ 2\r\n"}));
}

}  // namespace
