// The current locale and the installed locales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_fixture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::text;

namespace {

class ConfigLocales : public ::testing::Test {
protected:
    void SetUp() override {
        service = world.create(configXml("APP", ""));
        ASSERT_NE(service, nullptr);
        skipped = lines().size();
    }
    void TearDown() override { C_ZOVRelease(service); }
    // The locale lines written since SetUp.
    std::vector<std::string> lines() const {
        std::vector<std::string> all = log.lines("ocale");
        return std::vector<std::string>(all.begin() + std::min(skipped, all.size()), all.end());
    }
    static ZOVStringListRef list(std::vector<const char*> locales) {
        locales.push_back(nullptr);
        return C_ZOVStringListCreateWithConstStrings(locales.data());
    }

    ConfigWorld world;
    cfgtest::DefaultLog log{world.folder(), "locales.log"};
    ZOVConfigurationServiceRef service = nullptr;
    size_t skipped = 0;
};

std::string refused(const std::string& locale) {
    return " config: Cannot set locale to \"" + locale + "\" because it is not in the list of installed locales\r\n";
}
const std::string kSetting = " config: Setting insalled locales\r\n";
std::string changing(const std::string& to, const std::string& from) {
    return " config: Changing locale to \"" + to + "\" because old locale \"" + from +
           "\" is not in the new list of installed languages\r\n";
}

TEST_F(ConfigLocales, AFreshServiceHasNoLocaleAndRefusesAny) {
    EXPECT_EQ(C_ZOVConfigurationServiceLocale(service), nullptr);
    EXPECT_STREQ(C_ZOVConfigurationGetRunningLocale(service), "");
    EXPECT_EQ(C_ZOVConfigurationServiceSetLocale(service, "en_US"), 10u);
    EXPECT_EQ(C_ZOVConfigurationServiceLocale(service), nullptr);
    ZOVStringListRef installed = C_ZOVConfigurationServiceInstalledLocales(service);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(C_ZOVStringListCount(installed), 0u);
    EXPECT_EQ(C_ZOVConfigurationServiceInstalledLocales(service), installed) << "the same list on every call";
    EXPECT_EQ(lines(), std::vector<std::string>{refused("en_US")});
}

TEST_F(ConfigLocales, InstallingSwitchesToTheFirstEntryWhenTheLocaleIsNotInTheList) {
    struct Step {
        const char* what;
        std::vector<const char*> installed;  // empty with setLocale: a SetLocale step instead
        const char* setLocale;
        ZOVStatus status;
        std::string locale;  // afterwards
        std::vector<std::string> lines;
    };
    const Step steps[] = {
        {"first list", {"en_US", "fr_FR"}, nullptr, 0, "en_US", {kSetting, changing("en_US", "")}},
        {"an installed locale", {}, "fr_FR", 0, "fr_FR", {}},
        {"exact comparison", {}, "en_us", 10, "fr_FR", {refused("en_us")}},
        {"a list with the locale keeps it", {"de_DE", "fr_FR"}, nullptr, 0, "fr_FR", {kSetting}},
        {"a list without it switches", {"ja_JP", "de_DE"}, nullptr, 0, "ja_JP", {kSetting, changing("ja_JP", "fr_FR")}},
        {"an empty list keeps the locale", {}, nullptr, 0, "ja_JP", {kSetting}},
        {"... which is no longer installed", {}, "ja_JP", 10, "ja_JP", {refused("ja_JP")}},
    };
    for (const Step& step : steps) {
        size_t before = lines().size();
        if (step.setLocale) {
            EXPECT_EQ(C_ZOVConfigurationServiceSetLocale(service, step.setLocale), step.status) << step.what;
        } else {
            ZOVStringListRef l = list(step.installed);
            EXPECT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(service, l), step.status) << step.what;
            C_ZOVRelease(l);
        }
        EXPECT_EQ(text(C_ZOVConfigurationServiceLocale(service)), step.locale) << step.what;
        std::vector<std::string> now = lines();
        EXPECT_EQ(std::vector<std::string>(now.begin() + before, now.end()), step.lines) << step.what;
    }
}

TEST_F(ConfigLocales, TheHostsListIsSharedNotCopied) {
    ZOVStringListRef host = list({"en_US"});
    ASSERT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(service, host), 0u);
    EXPECT_EQ(C_ZOVConfigurationServiceInstalledLocales(service), host);
    size_t before = lines().size();
    EXPECT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(service, host), 0u);
    EXPECT_EQ(lines().size(), before) << "the same list again: no line";

    C_ZOVStringListAddString(host, "pt_BR");
    C_ZOVRelease(host);  // the service keeps its own reference
    EXPECT_EQ(C_ZOVConfigurationServiceSetLocale(service, "pt_BR"), 0u) << "added by the host after it was set";
    EXPECT_EQ(text(C_ZOVConfigurationGetRunningLocale(service)), "pt_BR");
    EXPECT_EQ(C_ZOVStringListCount(C_ZOVConfigurationServiceInstalledLocales(service)), 2u);
}

TEST_F(ConfigLocales, NullArguments) {
    ZOVStringListRef l = list({"en_US"});
    EXPECT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(service, nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetInstalledLocales(nullptr, l), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetLocale(service, nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceSetLocale(nullptr, "en_US"), 6u);
    EXPECT_EQ(C_ZOVConfigurationServiceLocale(nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationGetRunningLocale(nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceInstalledLocales(nullptr), nullptr);
    EXPECT_EQ(C_ZOVStringListCount(C_ZOVConfigurationServiceInstalledLocales(service)), 0u) << "nothing changed";
    C_ZOVRelease(l);
}

}  // namespace
