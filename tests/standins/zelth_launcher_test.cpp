#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standins/standin_fixture.h"

namespace {

using standintest::Pair;
using standintest::Launch;
using standintest::Launcher;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(ZelthLauncherStandIn, RecordsPairsWindowAndTypeAndAnswersZero) {
    Launcher l;
    const Pair pairs[] = {{"WorkFlowType", "EULA"}, {"ApplicationPath", "C:\\Program Files\\Qu\xC3\xA9nza"},
                          {nullptr, nullptr}};
    EXPECT_EQ(l.launch(pairs, reinterpret_cast<HWND>(uintptr_t{0x1234}), "EULA"), 0);
    EXPECT_EQ(l.launch(nullptr, nullptr, nullptr), 0);

    auto calls = l.journal();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].lib, "Quenza_Zelth_Launcher.dll");
    EXPECT_EQ(calls[0].fn, "quenza_zelth_launcher");
    EXPECT_EQ(calls[0].pairs, (Pairs{{"WorkFlowType", "EULA"}, {"ApplicationPath", "C:\\Program Files\\Qu\xC3\xA9nza"}}));
    EXPECT_FALSE(calls[0].endKey.has_value());
    EXPECT_FALSE(calls[0].endValue.has_value());
    EXPECT_EQ(calls[0].window, 0x1234u);
    EXPECT_EQ(calls[0].type, std::optional<std::string>("EULA"));
    EXPECT_EQ(calls[0].resultNumber(), 0);
    EXPECT_NE(calls[0].line.find("\"C:\\\\Program Files\\\\Qu\xC3\xA9nza\"]],\"end\":[null,null],\"window\":4660,"
                                 "\"type\":\"EULA\",\"result\":0}"),
              std::string::npos)
        << calls[0].line;

    EXPECT_FALSE(calls[1].hasPairList);
    EXPECT_EQ(calls[1].window, 0u);
    EXPECT_FALSE(calls[1].type.has_value());
    EXPECT_NE(calls[1].line.find("\"window\":0,\"type\":null,"), std::string::npos) << calls[1].line;
}

TEST(ZelthLauncherStandIn, ConfiguredResultIsSigned) {
    struct Case { const char* text; int32_t answer; };
    const Case cases[] = {{"1", 1}, {"2", 2}, {"7", 7}, {"-5", -5}, {"0x7fffffff", INT32_MAX},
                          {"0xFFFFFFFF", -1}, {"2147483648", INT32_MIN}, {"launched", 0}};
    Launcher l;
    for (const Case& c : cases) {
        zovtest::ScopedEnv answer("ZELTH_LAUNCHER_RESULT", c.text);
        EXPECT_EQ(l.launch(nullptr, nullptr, "Updater"), c.answer) << c.text;
    }
    auto calls = l.journal();
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].resultNumber(), cases[i].answer) << calls[i].line;
    EXPECT_NE(calls.back().fields.find("bad_settings"), nullptr);
}

}  // namespace
