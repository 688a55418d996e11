// The EULA folder: its name from the application's configuration, looked for
// beside the application first and in the application's ZOV folder second,
// kept once found, and every step of the search in the log.
#include <string>

#include "eula_fixture.h"

namespace {

using eulatest::EulaTest;
using eulatest::Strings;

const std::string kDefaultNameLine = "EULAFolderName key not found for app, using default name \"Legal\"";
const std::string kBesideAppLine = "EULA folder found relative to folder containing application.";
const std::string kZovFolderLine = "EULA folder found relative to app-local ZOV folder.";
const std::string kNotFoundLine = "ERROR: EULA folder not found";
const std::string kCustomName = "Lizenz \xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC";

std::string customNameLine(const std::string& name) {
    return "Custom EULA folder name " + name + " specified for app";
}

std::string text(const char* folder) { return folder ? folder : "<NULL>"; }

class EulaFolder : public EulaTest {
protected:
    // A default configuration service for the application folder app and
    // the ZOV folder zov (each below root(), created when missing).
    void configure(const std::string& app, const std::string& zov, const Entries& data = {}) {
        makeFolder(app);
        void* configuration = makeDefaultConfiguration("APP-1", data, zov);
        C_ZOVConfigurationServiceSetApplicationPath(configuration, app.c_str());
    }
    std::string folder(const std::string& name) const { return root().file(name); }
};

TEST_F(EulaFolder, IsLookedForBesideTheApplicationThenInTheZovFolder) {
    struct Case {
        const char* name;  // "EULAFolderName" of the application; nullptr: none
        bool besideApp;
        bool inZov;
        const char* found;  // "app", "zov" or ""
        Strings lines;
    } const cases[] = {
        {nullptr, true, true, "app", {kDefaultNameLine, kBesideAppLine}},
        {nullptr, false, true, "zov", {kDefaultNameLine, kZovFolderLine}},
        {nullptr, true, false, "app", {kDefaultNameLine, kBesideAppLine}},
        {"", true, true, "app", {kDefaultNameLine, kBesideAppLine}},
        {kCustomName.c_str(), true, true, "app", {customNameLine(kCustomName), kBesideAppLine}},
        {kCustomName.c_str(), false, true, "zov", {customNameLine(kCustomName), kZovFolderLine}},
        {nullptr, false, false, "", {kDefaultNameLine, kNotFoundLine}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::string app = folder("app \xC3\xA4" + std::to_string(n));
        const std::string zov = folder("zov \xC3\xB6" + std::to_string(n));
        ++n;
        const std::string name = c.name && *c.name ? c.name : "Legal";
        Entries data;
        if (c.name) data.emplace_back("EULAFolderName", c.name);
        configure(app, zov, data);
        // A folder under the other name is not taken.
        makeFolder(app + "\\" + (name == "Legal" ? kCustomName : std::string("Legal")));
        if (c.besideApp) makeFolder(app + "\\" + name);
        if (c.inZov) makeFolder(zov + "\\" + name);
        const std::string expected = std::string(c.found) == "app"   ? app + "\\" + name
                                     : std::string(c.found) == "zov" ? zov + "\\" + name
                                                                     : "";
        eulatest::Ref service(C_EULAServiceCreate());
        newEulaLines();
        EXPECT_EQ(text(C_EULA_GetEULAFolder(service.get())), expected);
        EXPECT_EQ(newEulaLines(), c.lines);
    }
}

TEST_F(EulaFolder, IsKeptOnceFoundAndAnsweredWithoutALine) {
    const std::string app = folder("app");
    configure(app, folder("zov"));
    makeFolder(app + "\\Legal");
    newEulaLines();
    const char* first = C_EULA_GetEULAFolder(eula());
    ASSERT_EQ(text(first), app + "\\Legal");
    EXPECT_EQ(newEulaLines().size(), 2u);
    // Neither a vanished folder nor another default configuration changes it.
    ASSERT_TRUE(zovtest::removeTree(app + "\\Legal"));
    configure(folder("other app"), folder("other zov"));
    makeFolder(folder("other app") + "\\Legal");
    const char* second = C_EULA_GetEULAFolder(eula());
    EXPECT_EQ(second, first);
    EXPECT_EQ(text(second), app + "\\Legal");
    EXPECT_EQ(newEulaLines(), Strings{});
}

TEST_F(EulaFolder, FailedSearchIsMadeAndLoggedAgainNextTime) {
    const std::string zov = folder("zov");
    configure(folder("app"), zov);
    newEulaLines();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        EXPECT_EQ(text(C_EULA_GetEULAFolder(eula())), "");
        EXPECT_EQ(newEulaLines(), (Strings{kDefaultNameLine, kNotFoundLine}));
    }
    makeFolder(zov + "\\Legal");
    EXPECT_EQ(text(C_EULA_GetEULAFolder(eula())), zov + "\\Legal");
    EXPECT_EQ(newEulaLines(), (Strings{kDefaultNameLine, kZovFolderLine}));
    EXPECT_EQ(text(C_EULA_GetEULAFolder(eula())), zov + "\\Legal");
    EXPECT_EQ(newEulaLines(), Strings{});
}

TEST_F(EulaFolder, WithoutDefaultConfigurationIsNullWithoutALine) {
    EXPECT_EQ(C_EULA_GetEULAFolder(nullptr), nullptr) << "the NULL handle's answer";
    newEulaLines();
    EXPECT_EQ(C_EULA_GetEULAFolder(eula()), nullptr);
    EXPECT_EQ(newEulaLines(), Strings{});
    // Nothing was kept: a default service set later is asked.
    const std::string app = folder("app");
    configure(app, folder("zov"));
    makeFolder(app + "\\Legal");
    EXPECT_EQ(text(C_EULA_GetEULAFolder(eula())), app + "\\Legal");
}

}  // namespace
