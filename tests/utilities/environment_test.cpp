#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/environment.h"
#include "support/temp_folder.h"

using zovtest::ScopedEnv;

namespace {

const char kName[] = "ZOV_UTILITIES_TEST_VALUE";

TEST(Environment, ValueFillsTheBufferOnlyWhenItFits) {
    ScopedEnv env(kName, "hello");
    char buf[8] = "old";
    EXPECT_TRUE(environmentValue(kName, buf, sizeof buf));
    EXPECT_STREQ(buf, "hello");

    char small[5] = "old";  // "hello" needs 6 bytes
    EXPECT_TRUE(environmentValue(kName, small, sizeof small));
    EXPECT_STREQ(small, "old");
    EXPECT_TRUE(environmentValue(kName, nullptr, 0));

    std::string longValue(600, 'v');  // beyond the scratch buffer on the stack
    ScopedEnv longEnv("ZOV_UTILITIES_TEST_LONG", longValue.c_str());
    std::string big(601, 'x');
    EXPECT_TRUE(environmentValue("ZOV_UTILITIES_TEST_LONG", &big[0], big.size()));
    EXPECT_EQ(std::string(big.c_str()), longValue);
    std::string tooSmall(600, 'x');
    EXPECT_TRUE(environmentValue("ZOV_UTILITIES_TEST_LONG", &tooSmall[0], tooSmall.size()));
    EXPECT_EQ(tooSmall, std::string(600, 'x'));
}

TEST(Environment, UnsetAndEmptyVariablesAreNotSet) {
    char buf[8] = "old";
    {
        ScopedEnv env(kName, nullptr);
        EXPECT_FALSE(environmentValue(kName, buf, sizeof buf));
    }
    {
        ScopedEnv env(kName, "");
        EXPECT_FALSE(environmentValue(kName, buf, sizeof buf));
    }
    EXPECT_STREQ(buf, "old");
    EXPECT_FALSE(environmentValue(nullptr, buf, sizeof buf));
}

TEST(Environment, FlagWords) {
    struct Case {
        const char* value;
        bool flag;
    };
    const Case cases[] = {
        {nullptr, false}, {"", false},    {"0", false},   {"NO", false},  {"no", false},
        {"FALSE", false}, {"false", false}, {"No", true}, {"off", true},  {"1", true},
        {"yes", true},    {"False", true}, {"00", true},
        {"123456789012345", true},    // 15 characters fit the 16-byte buffer
        {"1234567890123456", false},  // 16 do not
    };
    for (const auto& c : cases) {
        ScopedEnv env(kName, c.value);
        EXPECT_EQ(environmentFlag(kName), c.flag) << (c.value ? c.value : "unset");
    }
    EXPECT_FALSE(environmentFlag(nullptr));
}

}  // namespace
