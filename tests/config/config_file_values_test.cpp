// What a file-based service answers from its configuration file: the domain
// rules, the buffer rule, the flags and codes that the file supplies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config_fixture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;
using cfgtest::text;

namespace {

const std::string kOthers =
    "  <Other quenzaCode=\"PEER\">\n" + data("Colour", "peer blue") + data("TOLV_APP", "Peer") + "  </Other>\n" +
    "  <Other quenzaCode=\"PEER{|}de_DE\">\n" + data("Colour", "Peer blau") + "  </Other>\n" +
    "  <Other quenzaCode=\"UPD\">\n" + data("Version", "1") + "  </Other>\n";

std::string valueOf(ZOVConfigurationServiceRef service, const char* key, const char* domain) {
    char buffer[256];
    ZOVStatus status = C_ZOVConfigurationServiceValueForKey(service, buffer, sizeof buffer, key, domain, false);
    return status == ZOV_OK ? std::string(buffer) : "status " + std::to_string(status);
}

class FileValues : public ::testing::Test {
protected:
    void SetUp() override {
        service = world.create(configXml("APP", data("Colour", "app red") + data("Empty", "") +
                                                    data("Größe", "groß 日本"),
                                         kOthers));
        ASSERT_NE(service, nullptr);
    }
    void TearDown() override { C_ZOVRelease(service); }

    ConfigWorld world;
    ZOVConfigurationServiceRef service = nullptr;
};

TEST_F(FileValues, DomainsChooseTheSection) {
    struct Case {
        const char* domain;
        const char* key;
        std::string expected;
    } cases[] = {
        {nullptr, "Colour", "app red"},
        {"", "Colour", "app red"},
        {"__APP_PAYLOAD__", "Colour", "app red"},
        {"__DRV_PAYLOAD__", "Colour", "app red"},
        {"APP", "Colour", "app red"},                   // the application's own code
        {"APP{|}fr_FR", "Colour", "app red"},           // ... with a locale part
        {"PEER", "Colour", "peer blue"},
        {"PEER{|}de_DE", "Colour", "Peer blau"},        // the section of the whole text first
        {"PEER{|}fr_FR", "Colour", "peer blue"},        // then of the primary code
        {"PEER", "TOLV_APP", "Peer"},
        {"NOBODY", "Colour", "status 7"},
        {"__APP_RESOURCE__", "Colour", "status 7"},     // no alias for key reads
        {nullptr, "Missing", "status 7"},
        {nullptr, "Empty", "status 7"},                 // a Data without text has no value
        {nullptr, "Größe", "groß 日本"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(service, c.key, c.domain), c.expected) << text(c.domain) << " " << c.key;
}

TEST_F(FileValues, AnyLocaleAndEitherStoreFallBackToTheFile) {
    char buffer[64];
    for (const char* locale : {"", "en_US", "xx"})
        for (bool useCache : {false, true}) {
            ASSERT_EQ(C_ZOVConfigurationServiceValueForKeyInLocale(service, buffer, sizeof buffer, "Colour", locale,
                                                                  "PEER", useCache),
                      ZOV_OK)
                << locale << useCache;
            EXPECT_STREQ(buffer, "peer blue");
        }
}

TEST_F(FileValues, TheBufferMustBeLargerThanTheValue) {
    // "app red" is 7 bytes.
    struct Case {
        size_t size;
        ZOVStatus status;
        const char* contents;
    } cases[] = {
        {8, ZOV_OK, "app red"},
        {7, ZOV_ERR_BUFFER_TOO_SMALL, "XXXXXXXXXXXXXXX"},
        {0, ZOV_ERR_BUFFER_TOO_SMALL, "XXXXXXXXXXXXXXX"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'X', 15);
        buffer[15] = 0;
        EXPECT_EQ(C_ZOVConfigurationServiceValueForKey(service, buffer, c.size, "Colour", nullptr, false), c.status)
            << c.size;
        EXPECT_STREQ(buffer, c.contents) << c.size;
        if (c.status == ZOV_OK) {
            EXPECT_EQ(buffer[8], 'X') << "bytes after the zero keep their contents";
        }
    }
    char untouched[4] = "abc";
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKey(service, untouched, 0, "Missing", nullptr, false), 7u);
    EXPECT_EQ(C_ZOVConfigurationServiceValueForKey(service, nullptr, 0, "Colour", nullptr, false), 8u);
    EXPECT_STREQ(untouched, "abc");
}

struct FlagCase {
    const char* what;
    std::string payload;
    bool relaunch;
};

TEST(ConfigFileFlags, RelaunchFollowsTheFileWhileFileBased) {
    ConfigWorld world;
    const FlagCase cases[] = {
        {"no ReLaunchMode", "", true},
        {"ReLaunchMode 1", data("ReLaunchMode", "1"), true},
        {"ReLaunchMode without text", data("ReLaunchMode", ""), true},
        {"ReLaunchMode 0", data("ReLaunchMode", "0"), false},
        {"a zero anywhere", data("ReLaunchMode", "always 10x"), false},
    };
    for (const FlagCase& c : cases) {
        ZOVConfigurationServiceRef service = world.create(configXml("APP", c.payload));
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(bool(C_ZOVConfigurationIsAppAllowedtobeRelaunched(service)), c.relaunch) << c.what;
        // Suppression is read from the database only, never from the file.
        EXPECT_FALSE(C_ZOVConfigurationIsRegistrationSuppressed(service)) << c.what;
        EXPECT_FALSE(C_ZOVConfigurationIsGrowlSuppressed(service)) << c.what;
        C_ZOVRelease(service);
    }
}

TEST(ConfigFileCodes, SuppressionKeysInTheFileAreIgnored) {
    ConfigWorld world;
    ZOVConfigurationServiceRef service =
        world.create(configXml("APP", data("Registration", "Suppress") + data("Growl", "Suppress")));
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(C_ZOVConfigurationIsRegistrationSuppressed(service));
    EXPECT_FALSE(C_ZOVConfigurationIsGrowlSuppressed(service));
    C_ZOVRelease(service);
}

TEST(ConfigFileCodes, UpdaterCodeFromTheFile) {
    ConfigWorld world;
    struct Case {
        const char* what;
        std::string payload;
        const char* code;
    } cases[] = {
        {"V2 first", data("QuenzaUpdaterCodeV2", "U2") + data("QuenzaUpdaterCode", "U1"), "U2"},
        {"V2 without text", data("QuenzaUpdaterCodeV2", "") + data("QuenzaUpdaterCode", "U1"), "U1"},
        {"only the old key", data("QuenzaUpdaterCode", "U1"), "U1"},
        {"none", "", nullptr},
    };
    for (const auto& c : cases) {
        ZOVConfigurationServiceRef service = world.create(configXml("APP", c.payload));
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(text(C_ZOVConfigurationServiceUpdaterCode(service)), text(c.code)) << c.what;
        EXPECT_EQ(text(C_ZOVConfigurationServiceUpdaterCode(service)), text(c.code)) << c.what << " (again)";
        C_ZOVRelease(service);
    }
}

TEST(ConfigFileCodes, ParlixCodesAreTheSectionsThatExist) {
    ConfigWorld world;
    std::string others = "  <Other quenzaCode=\"P0\"/>\n  <Other quenzaCode=\"P2\"/>\n  <Other quenzaCode=\"P4\"/>\n";
    ZOVConfigurationServiceRef service =
        world.create(configXml("APP",
                               data("ParlixCode", "P0") + data("ParlixCode2", "P2") + data("ParlixCode3", "NONE") +
                                   data("ParlixCode4", "P4"),
                               others));
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(C_ZOVConfigurationServiceParlixCodeCount(service), 3u);
    EXPECT_EQ(text(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 0)), "P0");
    EXPECT_EQ(text(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 1)), "P2");
    EXPECT_EQ(text(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 2)), "P4");
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 3), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeAtIndex(service, uint64_t(-1)), nullptr);
    C_ZOVRelease(service);

    service = world.create(configXml("APP", data("ParlixCode1", "P0")));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeCount(service), 0u) << "a code without its section";
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 0), nullptr);
    C_ZOVRelease(service);
}

TEST(ConfigFileCodes, MediaTagLaysOutPolicyAndDetailInTheBuffer) {
    ConfigWorld world;
    struct Case {
        const char* what;
        std::string payload;
        std::string policy;
        std::string detail;
    } cases[] = {
        {"missing: RET", "", "RET", ""},
        {"policy only", data("MediaTag", "DVD"), "DVD", ""},
        {"policy and detail", data("MediaTag", "ESD{|}web"), "ESD", "web"},
        {"a further part is dropped", data("MediaTag", "ESD{|}web{|}more"), "ESD", "web"},
        {"empty detail", data("MediaTag", "ESD{|}"), "ESD", ""},
    };
    for (const Case& c : cases) {
        ZOVConfigurationServiceRef service = world.create(configXml("APP", c.payload));
        ASSERT_NE(service, nullptr);
        char buffer[128];
        std::memset(buffer, 'X', sizeof buffer);
        char* policy = nullptr;
        char* detail = nullptr;
        char* answer = C_ZOVConfigurationServiceMediaTag(service, buffer, &policy, &detail);
        EXPECT_EQ(answer, buffer) << c.what;
        EXPECT_EQ(policy, buffer) << c.what;
        EXPECT_EQ(detail, buffer + c.policy.size() + 1) << c.what;
        EXPECT_EQ(std::string(buffer), c.policy) << c.what;
        EXPECT_EQ(std::string(buffer + c.policy.size() + 1), c.detail) << c.what;
        EXPECT_EQ(C_ZOVConfigurationServiceMediaTag(service, nullptr, &policy, &detail), nullptr);
        EXPECT_EQ(C_ZOVConfigurationServiceMediaTag(service, buffer, nullptr, nullptr), buffer);
        C_ZOVRelease(service);
    }
}

TEST(ConfigFileCodes, MediaTagPartsThatDoNotFit) {
    ConfigWorld world;
    struct Case {
        size_t policyLength, detailLength;
        bool policyFits, detailFits;
    } cases[] = {
        {126, 0, true, true},     // 127 + 1 bytes
        {126, 1, true, false},
        {127, 0, true, false},    // no byte left for the detail
        {128, 0, false, false},
    };
    for (const Case& c : cases) {
        std::string value = std::string(c.policyLength, 'p') + "{|}" + std::string(c.detailLength, 'd');
        ZOVConfigurationServiceRef service = world.create(configXml("APP", data("MediaTag", value)));
        ASSERT_NE(service, nullptr);
        char buffer[129];
        buffer[128] = '#';
        char* policy = buffer;
        char* detail = buffer;
        char* answer = C_ZOVConfigurationServiceMediaTag(service, buffer, &policy, &detail);
        EXPECT_EQ(answer != nullptr, c.policyFits) << c.policyLength;
        EXPECT_EQ(policy, answer);
        EXPECT_EQ(detail != nullptr, c.detailFits) << c.policyLength << "+" << c.detailLength;
        EXPECT_EQ(buffer[128], '#') << "nothing is written beyond 128 bytes";
        C_ZOVRelease(service);
    }
}

TEST(ConfigFileCodes, ProductNames) {
    ConfigWorld world;
    struct Case {
        const char* what;
        std::string payload;
        uint32_t index;
        const char* name;
    } cases[] = {
        {"no index", data("TOLV_APP", "Suite"), 0xFFFFFFFFu, "Suite"},
        {"index 3", data("TOLV_APP", "Suite") + data("TOLV_APP_3", "Third"), 3, "Third"},
        {"index 3 missing: plain", data("TOLV_APP", "Suite"), 3, "Suite"},
        {"signed index", data("TOLV_APP_-2", "Minus two"), 0xFFFFFFFEu, "Minus two"},
        {"nothing: Product", "", 3, "Product"},
        {"an empty entry counts as none", data("TOLV_APP_1", ""), 1, "Product"},
    };
    for (const Case& c : cases) {
        ZOVConfigurationServiceRef service = world.create(configXml("APP", c.payload));
        ASSERT_NE(service, nullptr);
        char buffer[32] = "old";
        EXPECT_EQ(C_ZOVConfigurationServiceProductName(service, c.index, buffer, sizeof buffer), 0u) << c.what;
        EXPECT_STREQ(buffer, c.name) << c.what;
        // "Product" does not fit in 4 bytes: the buffer is left empty, the answer still 0.
        char small[4] = "abc";
        EXPECT_EQ(C_ZOVConfigurationServiceProductName(service, 77, small, sizeof small), 0u);
        EXPECT_STREQ(small, "");
        C_ZOVRelease(service);
    }
}

}  // namespace
