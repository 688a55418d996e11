// Paths, directories and resources, on a real shared-components tree
// ("Quenza\vmb\<code>" under the common program files of the test's Wine
// prefix). Codes are unique per process, so tests running side by side never
// share a product directory.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "support/debug_capture.h"

using cfgtest::ConfigWorld;
using cfgtest::configXml;
using cfgtest::data;
using cfgtest::text;

namespace {

std::string commonFilesVmb() {
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES_COMMONX86, nullptr, 0, folder)))
        SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, 0, folder);
    return zovtest::narrow(folder) + "\\Quenza\\vmb";
}

// A product directory of its own in the shared-components tree, removed afterwards.
class ProductDirectory {
public:
    explicit ProductDirectory(const std::string& name)
        : code_(name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++)),
          path_(commonFilesVmb() + "\\" + code_) {
        zovtest::removeTree(path_);
        make("");
    }
    ~ProductDirectory() { zovtest::removeTree(path_); }
    const std::string& code() const { return code_; }
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "\\" + relative; }
    void make(const std::string& relative) const {
        std::string full = relative.empty() ? path_ : file(relative);
        SHCreateDirectoryExW(nullptr, zovtest::widen(full).c_str(), nullptr);
    }
    void write(const std::string& relative, const std::string& bytes = "x") const {
        FILE* f = _wfopen(zovtest::widen(file(relative)).c_str(), L"wb");
        ASSERT_NE(f, nullptr) << relative;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

private:
    static inline int counter = 0;
    std::string code_;
    std::string path_;
};

class ConfigPaths : public ::testing::Test {
protected:
    ZOVConfigurationServiceRef make(const std::string& xml) {
        service = world.create(xml);
        return service;
    }
    void TearDown() override { C_ZOVRelease(service); }

    ConfigWorld world;
    ZOVConfigurationServiceRef service = nullptr;
};

TEST_F(ConfigPaths, ConfigurationFileNamesInOrderOfPreference) {
    ASSERT_NE(make(configXml("APP", "")), nullptr);
    struct Case {
        std::vector<std::string> files;
        const char* expected;  // NULL: none
    } cases[] = {
        {{"configuration.xml", "component.xml"}, "component.xml"},
        {{"configuration.xml", "component.xml", "application.xml"}, "application.xml"},
        {{"configuration.xml"}, "configuration.xml"},
        {{"other.xml"}, nullptr},
    };
    for (const Case& c : cases) {
        ProductDirectory product("PRODUCT");
        for (const std::string& f : c.files) product.write(f);
        std::string expected = c.expected ? product.file(c.expected) : "<NULL>";
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, product.code().c_str())), expected);
        // A compound domain uses its primary code's directory.
        std::string compound = product.code() + "{|}de_DE";
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, compound.c_str())), expected);
        if (c.expected) {
            EXPECT_EQ(text(C_ZOVConfigurationServiceZOVDirectoryPath(service, product.code().c_str())), product.path());
        }
    }
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigPath(service, "NO-SUCH-PRODUCT"), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceZOVDirectoryPath(service, "NO-SUCH-PRODUCT"), nullptr);
}

TEST_F(ConfigPaths, TheApplicationsOwnConfigurationPathAndDirectory) {
    ASSERT_NE(make(configXml("APP", "")), nullptr);
    std::string base = world.folder().file("app config.xml");
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, "__APP_PAYLOAD__")), base);
    // The entry is kept by code: the application's code as text answers the same.
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, "APP")), base);
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVDirectoryPath(service, "__APP_PAYLOAD__")), world.folder().path());
}

TEST_F(ConfigPaths, FilledEntriesStayAndEmptyOnesAreComputedAgain) {
    ASSERT_NE(make(configXml("APP", "")), nullptr);
    ProductDirectory product("CACHED");
    product.write("component.xml");
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, product.code().c_str())),
              product.file("component.xml"));
    product.write("application.xml");
    DeleteFileW(zovtest::widen(product.file("component.xml")).c_str());
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, product.code().c_str())),
              product.file("component.xml"))
        << "a filled entry survives a change on disk";

    ProductDirectory later("LATER");
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigPath(service, later.code().c_str()), nullptr);
    later.write("configuration.xml");
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigPath(service, later.code().c_str())),
              later.file("configuration.xml"))
        << "an empty entry is computed again";
}

TEST_F(ConfigPaths, InstallPathIsTheConfigurationPathCutAtTheRelativePath) {
    struct Case {
        const char* what;
        std::string file;      // where the configuration file lies, under the test folder
        std::string relative;  // ZOVConfigRelativePath in the file
        std::string expected;  // under the test folder; "" for none
    } cases[] = {
        {"the usual cut", "P\\App\\cfg\\app.xml", "cfg\\app.xml", "P\\App\\"},
        {"cut at the last occurrence", "sub\\sub\\conf.xml", "sub", "sub\\"},
        {"case-sensitive", "P\\Cfg\\app.xml", "cfg\\app.xml", ""},
    };
    for (const Case& c : cases) {
        world.folder().makeDirectory(c.file.substr(0, c.file.rfind('\\')));
        ZOVConfigurationServiceRef s =
            world.create(configXml("APP", data("ZOVConfigRelativePath", c.relative)), c.file);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigRelativePath(s, "__APP_PAYLOAD__")), c.relative) << c.what;
        std::string expected = c.expected.empty() ? "<NULL>" : world.folder().path() + "\\" + c.expected;
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigInstallPath(s, "__APP_PAYLOAD__")), expected) << c.what;
        // Only the two payload aliases have these paths.
        EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigRelativePath(s, "APP"), nullptr) << c.what;
        EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigInstallPath(s, "APP"), nullptr) << c.what;
        // The paths are kept by code: the application is its own driver here.
        EXPECT_EQ(text(C_ZOVConfigurationServiceZOVConfigRelativePath(s, "__DRV_PAYLOAD__")), c.relative) << c.what;
        C_ZOVRelease(s);
    }
}

TEST_F(ConfigPaths, AnInstallPathThatCannotBeCutIsLoggedEachTime) {
    cfgtest::DefaultLog log(world.folder(), "paths.log");
    ASSERT_NE(make(configXml("APP", data("ZOVConfigRelativePath", "elsewhere\\x.xml"))), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigInstallPath(service, "__APP_PAYLOAD__"), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigInstallPath(service, "__APP_PAYLOAD__"), nullptr);
    std::vector<std::string> mine = log.lines(" config: ");
    mine.erase(mine.begin(), mine.end() - std::min<size_t>(mine.size(), 4));  // after the loading lines
    std::string second = " config: ZOVConfigPath " + world.folder().file("app config.xml") +
                         " does contain ZOVConfigRelativePath elsewhere\\x.xml\r\n";
    std::vector<std::string> expected{" config: While computing install path:\r\n", second,
                                      " config: While computing install path:\r\n", second};
    EXPECT_EQ(mine, expected);
}

TEST_F(ConfigPaths, ApplicationPathAndDirectory) {
    ASSERT_NE(make(configXml("APP", "")), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceApplicationPath(service), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceApplicationDirectoryPath(service), nullptr) << "nothing set yet";

    world.folder().makeDirectory("App Dir");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(zovtest::widen(world.folder().path()).c_str());
    C_ZOVConfigurationServiceSetApplicationPath(service, "App Dir");
    SetCurrentDirectoryW(previous);
    std::string full = world.folder().file("App Dir");
    EXPECT_EQ(text(C_ZOVConfigurationServiceApplicationPath(service)), full) << "a relative path is made full";
    EXPECT_EQ(text(C_ZOVConfigurationServiceApplicationDirectoryPath(service)), full);

    C_ZOVConfigurationServiceSetApplicationPath(service, world.folder().file("missing").c_str());
    EXPECT_EQ(text(C_ZOVConfigurationServiceApplicationPath(service)), full) << "a missing path changes nothing";
    C_ZOVConfigurationServiceSetApplicationPath(service, nullptr);
    EXPECT_EQ(text(C_ZOVConfigurationServiceApplicationPath(service)), full);
    C_ZOVConfigurationServiceSetApplicationPath(service, "");
    EXPECT_EQ(C_ZOVConfigurationServiceApplicationPath(service), nullptr) << "the empty path clears it";
    EXPECT_EQ(text(C_ZOVConfigurationServiceApplicationDirectoryPath(service)), full) << "the first value stays";
    C_ZOVConfigurationServiceSetApplicationPath(nullptr, "x");  // nothing happens
}

TEST_F(ConfigPaths, NullDomainsAreTheDriverPayload) {
    ASSERT_NE(make(configXml("APP", data("ZOVConfigRelativePath", "cfg"))), nullptr);
    // No database: APP is its own driver, and the driver's configuration
    // path comes from the database only.
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigPath(service, nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigRelativePath(service, nullptr), nullptr);
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigInstallPath(service, nullptr), nullptr);
    // The driver's relative path never comes from the file.
    EXPECT_EQ(C_ZOVConfigurationServiceZOVConfigRelativePath(service, "__DRV_PAYLOAD__"), nullptr);
    EXPECT_EQ(text(C_ZOVConfigurationServiceZOVDirectoryPath(service, nullptr)),
              text(C_ZOVConfigurationServiceZOVDirectoryPath(service, "__DRV_PAYLOAD__")));
}

class ConfigResources : public ConfigPaths {
protected:
    void SetUp() override {
        // The product's configuration file gives the directory of its resources.
        product.write("application.xml");
        product.make("en_US");
        product.make("en_US\\pictures");
        product.make("pictures");
        product.write("logo.png");
        product.write("en_US\\logo.png");
        product.write("pictures\\icon.png");
        product.write("en_US\\pictures\\icon.png");
        product.write("only here.txt");
        ASSERT_NE(make(configXml("APP", "")), nullptr);
        const char* locales[] = {"en_US", "fr_FR", nullptr};
        ZOVStringListRef list = C_ZOVStringListCreateWithConstStrings(locales);
        C_ZOVConfigurationServiceSetInstalledLocales(service, list);
        C_ZOVRelease(list);
    }
    std::string resource(const char* name, const char* subdirectory = nullptr) {
        char buffer[1024];
        ZOVStatus status =
            subdirectory ? C_ZOVConfigurationServicePathForResourceInDirectory(service, buffer, sizeof buffer, name,
                                                                               subdirectory, product.code().c_str())
                         : C_ZOVConfigurationServicePathForResource(service, buffer, sizeof buffer, name,
                                                                    product.code().c_str());
        return status == ZOV_OK ? std::string(buffer) : "status " + std::to_string(status);
    }

    ProductDirectory product{"RESOURCES"};
};

TEST_F(ConfigResources, TheCurrentLocaleWinsAndThePlainFileIsTheFallback) {
    ASSERT_EQ(text(C_ZOVConfigurationServiceLocale(service)), "en_US");
    EXPECT_EQ(resource("logo.png"), product.file("en_US\\logo.png"));
    EXPECT_EQ(resource("icon.png", "pictures"), product.file("en_US\\pictures\\icon.png"));
    EXPECT_EQ(resource("only here.txt"), product.file("only here.txt"));
    EXPECT_EQ(resource("missing.png"), "status 7");

    ASSERT_EQ(C_ZOVConfigurationServiceSetLocale(service, "fr_FR"), 0u);
    EXPECT_EQ(resource("logo.png"), product.file("logo.png"));
    EXPECT_EQ(resource("icon.png", "pictures"), product.file("pictures\\icon.png"));

    char buffer[1024];
    std::string domain = product.code() + "{|}xx";  // the primary code's directory
    ASSERT_EQ(C_ZOVConfigurationServicePathForLocalizedResource(service, buffer, sizeof buffer, "en_US", "logo.png",
                                                                domain.c_str()),
              0u);
    EXPECT_EQ(std::string(buffer), product.file("en_US\\logo.png"));
    EXPECT_EQ(C_ZOVConfigurationServicePathForLocalizedResource(service, buffer, sizeof buffer, "en_US",
                                                                "only here.txt", domain.c_str()),
              7u)
        << "the localized form does not retry without the locale";
    ASSERT_EQ(C_ZOVConfigurationServicePathForLocalizedResourceInDirectory(service, buffer, sizeof buffer, nullptr,
                                                                           "icon.png", "pictures",
                                                                           product.code().c_str()),
              0u);
    EXPECT_EQ(std::string(buffer), product.file("pictures\\icon.png")) << "a NULL locale is the empty one";
}

TEST_F(ConfigResources, ThePathMustFitWithItsZero) {
    const std::string path = product.file("en_US\\logo.png");
    std::vector<char> buffer(path.size() + 1, '#');
    zovtest::DebugCapture capture;
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer.data(), path.size(), "logo.png",
                                                       product.code().c_str()),
              8u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(path.size() + 1, '#')) << "untouched";
    EXPECT_EQ(capture.count("config: insufficient buffer size for resource path"), 1u) << capture.all();
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer.data(), path.size() + 1, "logo.png",
                                                       product.code().c_str()),
              0u);
    EXPECT_EQ(std::string(buffer.data()), path);
    char small[4] = "abc";
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, small, 4, "missing.png", product.code().c_str()), 7u);
    EXPECT_STREQ(small, "abc");
}

TEST_F(ConfigResources, NullArgumentsAndResourceAliases) {
    char buffer[1024];
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(nullptr, buffer, sizeof buffer, "x", nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, nullptr, 10, "x", nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer, sizeof buffer, nullptr, nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForLocalizedResource(service, nullptr, 1, "", "x", nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForResourceInDirectory(service, buffer, 1, nullptr, "", nullptr), 6u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForLocalizedResourceInDirectory(nullptr, buffer, 1, "", "x", "", nullptr),
              6u);
    // "__ZOV_RESOURCE__": the application payload's directory, where its configuration file lies.
    world.folder().write("readme.txt", "r");
    ASSERT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer, sizeof buffer, "readme.txt",
                                                       "__ZOV_RESOURCE__"),
              0u);
    EXPECT_EQ(std::string(buffer), world.folder().file("readme.txt"));
    // "__APP_RESOURCE__": the application's path as the host set it.
    C_ZOVConfigurationServiceSetApplicationPath(service, product.path().c_str());
    ASSERT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer, sizeof buffer, "only here.txt",
                                                       "__APP_RESOURCE__"),
              0u);
    EXPECT_EQ(std::string(buffer), product.file("only here.txt"));
}

TEST_F(ConfigPaths, ADomainWithoutADirectoryIsLoggedOncePerAttempt) {
    cfgtest::DefaultLog log(world.folder(), "res.log");
    ASSERT_NE(make(configXml("APP", "")), nullptr);
    char buffer[64] = "old";
    EXPECT_EQ(C_ZOVConfigurationServicePathForResource(service, buffer, sizeof buffer, "x.png", "NOWHERE"), 7u);
    EXPECT_EQ(C_ZOVConfigurationServicePathForLocalizedResource(service, buffer, sizeof buffer, "en_US", "x.png",
                                                                "NOWHERE"),
              7u);
    EXPECT_STREQ(buffer, "old");
    std::vector<std::string> mine = log.lines("No resource directory");
    std::vector<std::string> expected(3, " config: No resource directory found for domain NOWHERE\r\n");
    EXPECT_EQ(mine, expected);
}

}  // namespace
