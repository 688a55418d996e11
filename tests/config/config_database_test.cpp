// The configuration service against the real database stores (quenza_marl.dll
// on SQLite, in folders of the test's own), seeded through the NLX exports:
// installed and file-based services, the driver, the install date, values
// read and written, flags and codes from the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "config_fixture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;
using cfgtest::text;

namespace {

// Writes straight into a store through the NLX exports.
class Seed {
public:
    Seed() : nlx(C_ZOVNLXServiceCreate()) { C_ZOVNLXServiceCheckDatabase(nlx, 0); }
    ~Seed() { C_ZOVRelease(nlx); }
    Seed& master(const std::string& sub, const std::string& key, const std::string& value) {
        EXPECT_EQ(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx, value.c_str(), key.c_str(), sub.c_str(), false), 0u)
            << sub << " " << key;
        return *this;
    }
    Seed& cache(const std::string& sub, const std::string& key, const std::string& value) {
        EXPECT_EQ(C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx, value.c_str(), key.c_str(), sub.c_str(), true), 0u)
            << sub << " " << key;
        return *this;
    }

private:
    ZOVNLXServiceRef nlx;
};

std::string valueOf(ZOVConfigurationServiceRef service, const char* key, const char* domain = nullptr,
                    const char* locale = nullptr, bool useCache = false) {
    char buffer[256];
    ZOVStatus status =
        locale ? C_ZOVConfigurationServiceValueForKeyInLocale(service, buffer, sizeof buffer, key, locale, domain,
                                                              useCache)
               : C_ZOVConfigurationServiceValueForKey(service, buffer, sizeof buffer, key, domain, useCache);
    return status == ZOV_OK ? std::string(buffer) : "status " + std::to_string(status);
}

const std::string kFile = configXml("APP", data("Colour", "file red") + data("OnlyInFile", "from the file"),
                                    "  <Other quenzaCode=\"PEER\">\n" + data("Colour", "file peer") + "  </Other>\n");

TEST(ConfigDatabase, AnInstalledServiceReadsTheDatabaseOnly) {
    ConfigWorld world;
    Seed().master("APP", "Colour", "db red").master("APP{|}de_DE", "Colour", "db rot").master("PEER", "Colour", "db peer");
    ZOVConfigurationServiceRef service = world.create(kFile);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(C_ZOVConfigurationServiceIsInstalled(service));
    struct Case {
        const char* key;
        const char* domain;
        const char* locale;
        std::string expected;
    } cases[] = {
        {"Colour", nullptr, nullptr, "db red"},
        {"Colour", "__APP_PAYLOAD__", nullptr, "db red"},
        {"Colour", "__DRV_PAYLOAD__", nullptr, "db red"},
        {"Colour", "APP{|}de_DE", nullptr, "db red"},  // the domain's further parts are dropped
        {"Colour", nullptr, "de_DE", "db rot"},
        {"Colour", nullptr, "fr_FR", "status 7"},      // installed: no file fallback
        {"Colour", "PEER", nullptr, "db peer"},
        {"OnlyInFile", nullptr, nullptr, "status 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(service, c.key, c.domain, c.locale), c.expected)
            << c.key << " " << text(c.domain) << " " << text(c.locale);
    C_ZOVRelease(service);
}

TEST(ConfigDatabase, AFileBasedServiceFallsBackToTheFile) {
    ConfigWorld world;
    // Nothing of APP in the master store: file-based. The cache store answers when asked.
    Seed().master("SOMEONE-ELSE", "k", "v").cache("APP", "Colour", "cache red");
    ZOVConfigurationServiceRef service = world.create(kFile);
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(C_ZOVConfigurationServiceIsInstalled(service));
    EXPECT_EQ(valueOf(service, "Colour"), "file red");
    EXPECT_EQ(valueOf(service, "Colour", nullptr, nullptr, true), "cache red");
    EXPECT_EQ(valueOf(service, "Colour", "PEER{|}x"), "file peer");

    // Written values go to the database and are read back; removing one
    // brings back the file's value.
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKey(service, "written", "OnlyInFile", nullptr, true), 0u);
    EXPECT_EQ(valueOf(service, "OnlyInFile", nullptr, nullptr, true), "written");
    EXPECT_EQ(C_ZOVConfigurationServiceSetValueForKeyInLocale(service, "geschrieben", "OnlyInFile", "de_DE", nullptr,
                                                              true),
              0u);
    EXPECT_EQ(valueOf(service, "OnlyInFile", nullptr, "de_DE", true), "geschrieben");
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKey(service, "OnlyInFile", nullptr, true), 0u);
    EXPECT_EQ(valueOf(service, "OnlyInFile", nullptr, nullptr, true), "from the file");
    EXPECT_EQ(C_ZOVConfigurationServiceRemoveKeyInLocale(service, "OnlyInFile", "de_DE", nullptr, true), 0u);
    C_ZOVRelease(service);
}

TEST(ConfigDatabase, ADefaultCodeNeverMakesAnInstalledService) {
    ConfigWorld world;
    Seed().master("DEF", "Colour", "db");
    ZOVConfigurationServiceRef service =
        world.create(configXml(nullptr, data("defaultQuenzaCode", "DEF") + data("OnlyInFile", "file")));
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(C_ZOVConfigurationServiceIsInstalled(service)) << "not file-based, but no code of its own";
    EXPECT_EQ(valueOf(service, "Colour"), "db");
    EXPECT_EQ(valueOf(service, "OnlyInFile"), "file");
    C_ZOVRelease(service);
}

TEST(ConfigDatabase, TheDriverPayloadAndItsInstallDate) {
    const long long now = static_cast<long long>(std::time(nullptr));
    struct Case {
        const char* what;
        std::string stored;  // "" for none
        long long expected;
    } cases[] = {
        {"in the past", "1000000000", 1000000000},
        {"in the future", std::to_string(now + 3600), 0},
        {"negative", "-5", 0},
        {"unparsable", "yesterday", 0},
        {"missing", "", 0},
    };
    for (const Case& c : cases) {
        ConfigWorld world;
        Seed seed;
        seed.master("APP", "DefaultDriverPayload", "DRV").master("DRV", "Colour", "driver red");
        if (!c.stored.empty()) seed.master("DRV", "InstallDate", c.stored);
        ZOVConfigurationServiceRef service = world.create(kFile);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(text(C_ZOVConfigurationServiceDriverPayloadCode(service)), "DRV") << c.what;
        EXPECT_TRUE(C_ZOVConfigurationServiceIsInstalled(service)) << c.what;
        EXPECT_EQ(C_ZOVConfigurationServiceInstallDate(service), c.expected) << c.what;
        EXPECT_EQ(valueOf(service, "Colour"), "driver red") << c.what;
        EXPECT_EQ(valueOf(service, "Colour", "__APP_PAYLOAD__"), "status 7") << c.what;
        C_ZOVRelease(service);
    }
}

TEST(ConfigDatabase, FlagsFromTheDatabase) {
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        bool relaunch, registration, growl;
    } cases[] = {
        {"nothing", "Unrelated", "x", true, false, false},
        {"relaunch refused", "ReLaunchMode", "10", false, false, false},
        {"relaunch allowed", "ReLaunchMode", "1", true, false, false},
        {"registration", "Registration", "pleaseSuppressIt", true, true, false},
        {"lower case does not count", "Registration", "suppress", true, false, false},
        {"growl", "Growl", "Suppress", true, false, true},
    };
    for (const Case& c : cases) {
        ConfigWorld world;
        Seed().master("APP", c.key, c.value);
        ZOVConfigurationServiceRef service = world.create(configXml("APP", data("ReLaunchMode", "1")));
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(bool(C_ZOVConfigurationIsAppAllowedtobeRelaunched(service)), c.relaunch) << c.what;
        EXPECT_EQ(bool(C_ZOVConfigurationIsRegistrationSuppressed(service)), c.registration) << c.what;
        EXPECT_EQ(bool(C_ZOVConfigurationIsGrowlSuppressed(service)), c.growl) << c.what;
        C_ZOVRelease(service);
    }
}

TEST(ConfigDatabase, FlagsAskTheDriverPayloadFirstAndTheApplicationsOnlyWhenItHasNoValue) {
    ConfigWorld world;
    // Each flag's key where the two payloads disagree; the driver holds no "Growl".
    Seed()
        .master("APP", "DefaultDriverPayload", "DRV")
        .master("APP", "ReLaunchMode", "0")
        .master("APP", "Registration", "Suppress")
        .master("APP", "Growl", "Suppress")
        .master("DRV", "ReLaunchMode", "1")
        .master("DRV", "Registration", "show it");
    ZOVConfigurationServiceRef service = world.create(configXml("APP", data("ReLaunchMode", "1")));
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(text(C_ZOVConfigurationServiceDriverPayloadCode(service)), "DRV");
    EXPECT_TRUE(C_ZOVConfigurationIsAppAllowedtobeRelaunched(service)) << "the driver's value";
    EXPECT_FALSE(C_ZOVConfigurationIsRegistrationSuppressed(service)) << "the driver's value";
    EXPECT_TRUE(C_ZOVConfigurationIsGrowlSuppressed(service)) << "the application's value";
    C_ZOVRelease(service);
}

TEST(ConfigDatabase, UpdaterAndParlixCodesFromTheDatabase) {
    ConfigWorld world;
    Seed()
        .master("APP", "DefaultDriverPayload", "DRV")
        .master("APP", "QuenzaUpdaterCodeV2", "APP-V2")
        .master("DRV", "QuenzaUpdaterCode", "DRV-V1")
        .master("DRV", "ParlixCode", "P0")
        .master("DRV", "ParlixCode2", "P2");  // after a gap: not seen
    ZOVConfigurationServiceRef service =
        world.create(configXml("APP", data("QuenzaUpdaterCodeV2", "FILE") + data("ParlixCode", "FILE")));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(text(C_ZOVConfigurationServiceUpdaterCode(service)), "APP-V2");
    EXPECT_EQ(C_ZOVConfigurationServiceParlixCodeCount(service), 1u);
    EXPECT_EQ(text(C_ZOVConfigurationServiceParlixCodeAtIndex(service, 0)), "P0");
    C_ZOVRelease(service);
}

TEST(ConfigDatabase, TheCacheStoresConfigurationPathWins) {
    ConfigWorld world;
    Seed()
        .master("APP", "DefaultDriverPayload", "DRV")
        .master("DRV", "ZOVConfigPath", "C:\\master\\cfg\\app.xml")
        .master("DRV", "ZOVConfigRelativePath", "cfg\\app.xml")
        .cache("DRV", "ZOVConfigPath", "C:\\updated\\cfg\\app.xml");
    ZOVConfigurationServiceRef service = world.create(kFile);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, "__DRV_PAYLOAD__")), "C:\\updated\\cfg\\app.xml");
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigRelativePath(service, "__DRV_PAYLOAD__")), "cfg\\app.xml");
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigInstallPath(service, "__DRV_PAYLOAD__")), "C:\\updated\\");
    C_ZOVRelease(service);
}

// The driver's configuration path by store, and the install path cut from it,
// with what each says in the log. An empty path is looked up again on the
// next call, so the install path's own lookup says it once more.
TEST(ConfigDatabase, ConfigurationAndInstallPathLinesByStore) {
    ConfigWorld world;
    cfgtest::DefaultLog log(world.folder(), "paths.log");
    world.folder().makeDirectory("Updated\\App");
    world.folder().makeDirectory("Master\\App");
    const std::string updated = world.folder().path() + "\\Updated\\App\\cfg\\app.xml";
    const std::string master = world.folder().path() + "\\Master\\App\\cfg\\app.xml";
    const std::string missing = world.folder().path() + "\\Gone\\cfg\\app.xml";
    const std::string tooLongInstall = "C:\\" + std::string(1100, 'L') + "\\";
    const std::string tooLong = tooLongInstall + "cfg\\app.xml";
    auto line = [](const std::string& message) { return " config: " + message + "\r\n"; };
    struct Case {
        const char* what;
        const char* cachePath;   // NULL: none
        const char* masterPath;  // NULL: none
        std::string path;        // "<NULL>": none
        std::string installPath;
        std::vector<std::string> lines;  // those about the two paths
    } const cases[] = {
        {"the cache store's wins", updated.c_str(), master.c_str(), updated,
         world.folder().path() + "\\Updated\\App\\",
         {line("Found post-install updated ZOVConfigPath for payload DRV0")}},
        {"an empty one in the cache store does not", "", master.c_str(), master,
         world.folder().path() + "\\Master\\App\\", {}},
        // Resolving makes a path full; it does not ask whether it is there.
        {"the master store's, cut to a folder that is not there", nullptr, missing.c_str(), missing,
         world.folder().path() + "\\Gone\\", {}},
        {"one whose install path is too long to resolve", nullptr, tooLong.c_str(), tooLong, tooLongInstall,
         {line("Computed install path not found: " + tooLongInstall)}},
        {"in neither store", nullptr, nullptr, "<NULL>", "<NULL>",
         {line("ZOVConfigPath not found in NLX for payload DRV4"),
          line("ZOVConfigPath not found in NLX for payload DRV4")}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string app = "APP" + std::to_string(index), driver = "DRV" + std::to_string(index);
        ++index;
        Seed seed;
        seed.master(app, "DefaultDriverPayload", driver).master(driver, "ZOVConfigRelativePath", "cfg\\app.xml");
        if (c.masterPath) seed.master(driver, "ZOVConfigPath", c.masterPath);
        if (c.cachePath) seed.cache(driver, "ZOVConfigPath", c.cachePath);
        ZOVConfigurationServiceRef service = world.create(configXml(app.c_str(), ""), app + ".xml");
        ASSERT_NE(service, nullptr);
        const size_t before = log.lines(" config: ").size();
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, "__DRV_PAYLOAD__")), c.path);
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigInstallPath(service, "__DRV_PAYLOAD__")), c.installPath);
        std::vector<std::string> lines = log.lines(" config: ");
        lines.erase(lines.begin(), lines.begin() + std::min(before, lines.size()));
        EXPECT_EQ(lines, c.lines);
        C_ZOVRelease(service);
    }
}

}  // namespace
