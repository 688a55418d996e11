// The loader's search, its tables and its lines. A loader made here does not
// look for the base services library, so its lines of levels 1 to 3 go to the
// debugger output, where the tests read them.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/loader/service_loader.h"
#include "support/debug_capture.h"
#include "tests/loader/loader_fixture.h"

using namespace loadertest;
using zovtest::DebugCapture;
using zovtest::TempFolder;

namespace {

std::string line(const std::string& message) { return "ServiceLoader: " + message + "\r\n"; }

TEST_F(LoaderTest, TheOneDefaultSearchPathIsTheLibraryFolder) {
    ServiceLoader loader;
    EXPECT_EQ(loader.searchPathList(), Strings{fullPath(zovtest::exeDirectory())});
}

TEST_F(LoaderTest, SearchPathsAreResolvedAndKeptOnce) {
    ServiceLoader loader;
    loader.addSearchPath(current.path());
    const Strings defaults = loader.searchPathList();
    TempFolder extra;
    extra.makeDirectory("sub");
    struct Case {
        const char* what;
        std::string directory;
    } unchanged[] = {
        {"the current folder again", current.path()},
        {"the current folder by a relative name", "."},
        {"the library folder through a detour", zovtest::exeDirectory() + "\\sub\\.."},
        {"a path too long for the platform", "C:\\" + std::string(1100, 'a')},
        // 400 characters fit the platform's buffer, but not in 1024 bytes of UTF-8.
        {"a path too long in UTF-8", current.path() + "\\" + [] {
             std::string s;
             for (int i = 0; i < 400; ++i) s += "\xE6\x97\xA5";
             return s;
         }()},
    };
    for (const Case& c : unchanged) {
        loader.addSearchPath(c.directory);
        EXPECT_EQ(loader.searchPathList(), defaults) << c.what;
    }
    loader.addSearchPath(extra.path() + "\\sub\\..");
    Strings expected = defaults;
    expected.push_back(fullPath(extra.path()));
    EXPECT_EQ(loader.searchPathList(), expected);
    loader.addSearchPath(extra.path());
    EXPECT_EQ(loader.searchPathList(), expected);
}

TEST_F(LoaderTest, ALibraryBesideTheLibrarysOwnFileWinsOverTheCurrentFolder) {
    placeProbe(current, 'B', "loader_probe_a.dll");
    ServiceLoader loader;
    ASSERT_TRUE(loader.addLibrary("loader_probe_a.dll", ""));
    std::string directory;
    ASSERT_TRUE(loader.libraryDirectory("loader_probe_a.dll", directory));
    EXPECT_EQ(directory, fullPath(zovtest::exeDirectory()));
    EXPECT_EQ(identity(loader.getSymbol("loader_probe_a.dll", "probeIdentity")), 'A');
}

TEST_F(LoaderTest, SearchGoesFolderByFolderNameBeforeAlternative) {
    struct Placed {
        int folder;  // 0 or 1
        const char* file;
        char probe;
    };
    struct Case {
        const char* what;
        std::vector<Placed> files;
        int folder;
        const char* file;
        char probe;
    } cases[] = {
        {"only the later folder has it", {{1, "wanted.dll", 'B'}}, 1, "wanted.dll", 'B'},
        {"the first folder that has it wins", {{0, "wanted.dll", 'A'}, {1, "wanted.dll", 'B'}}, 0, "wanted.dll", 'A'},
        {"the alternative in an earlier folder beats the name in a later one",
         {{0, "other.dll", 'A'}, {1, "wanted.dll", 'B'}}, 0, "other.dll", 'A'},
        {"in one folder the name comes before the alternative",
         {{0, "other.dll", 'A'}, {0, "wanted.dll", 'B'}}, 0, "wanted.dll", 'B'},
    };
    for (const Case& c : cases) {
        TempFolder folders[2];
        for (const Placed& p : c.files) placeProbe(folders[p.folder], p.probe, p.file);
        auto loader = std::make_unique<ServiceLoader>();
        loader->addSearchPath(folders[0].path());
        loader->addSearchPath(folders[1].path());
        ASSERT_TRUE(loader->addLibrary("wanted.dll", "other.dll")) << c.what;
        ServiceLoader::LibraryRecord record;
        ASSERT_TRUE(loader->findRecord("wanted.dll", record)) << c.what;
        EXPECT_FALSE(loader->findRecord("other.dll", record)) << c.what << ": entered under the name asked for";
        ASSERT_TRUE(loader->findRecord("wanted.dll", record));
        EXPECT_EQ(record.directory, fullPath(folders[c.folder].path())) << c.what;
        EXPECT_EQ(record.path, fullPath(folders[c.folder].file(c.file))) << c.what;
        EXPECT_EQ(record.refCount, 1) << c.what;
        EXPECT_EQ(identity(loader->getSymbol("wanted.dll", "probeIdentity")), c.probe) << c.what;
        loader.reset();  // unloads the copies before their folders go
    }
}

TEST_F(LoaderTest, ANameFoundNowhereWritesOneLineEntersNothingAndIsSearchedAgain) {
    SearchingLoader loader{added};
    DebugCapture capture;
    EXPECT_FALSE(loader.addLibrary("wanted.dll", ""));
    EXPECT_FALSE(loader.addLibrary("wanted.dll", "other.dll"));
    EXPECT_EQ(capture.lines(), (Strings{line("Failed to find wanted.dll"),
                                        line("Failed to find wanted.dll (or other.dll)")}));
    ServiceLoader::LibraryRecord record;
    EXPECT_FALSE(loader.findRecord("wanted.dll", record));
    placeProbe(added, 'B', "other.dll");
    capture.clear();
    EXPECT_TRUE(loader.addLibrary("wanted.dll", "other.dll"));
    EXPECT_EQ(capture.lines(), Strings{});
    ASSERT_TRUE(loader.findRecord("wanted.dll", record));
    EXPECT_EQ(record.path, fullPath(added.file("other.dll")));
}

TEST_F(LoaderTest, AddingAKnownNameCountsItWithoutSearchingOrOpening) {
    placeProbe(added, 'B', "wanted.dll");
    SearchingLoader loader{added};
    ASSERT_TRUE(loader.addLibrary("wanted.dll", ""));
    EXPECT_FALSE(isLoaded(added.file("wanted.dll"))) << "opened before a symbol was asked for";
    ASSERT_TRUE(zovtest::removeTree(added.file("wanted.dll")));
    DebugCapture capture;
    EXPECT_TRUE(loader.addLibrary("wanted.dll", ""));
    EXPECT_EQ(capture.lines(), Strings{});
    ServiceLoader::LibraryRecord record;
    ASSERT_TRUE(loader.findRecord("wanted.dll", record));
    EXPECT_EQ(record.refCount, 2);
}

TEST_F(LoaderTest, ALibraryNeverAddedGivesNothingAndOpensNothing) {
    ServiceLoader loader;
    const uint64_t lookups = ServiceLoader::platformSymbolLookups();
    DebugCapture capture;
    EXPECT_EQ(loader.getSymbol("loader_probe_a.dll", "probeIdentity"), nullptr);
    EXPECT_FALSE(loader.loadLibrary("loader_probe_a.dll"));
    EXPECT_EQ(ServiceLoader::platformSymbolLookups(), lookups);
    EXPECT_FALSE(isLoaded(zovtest::exeDirectory() + "\\loader_probe_a.dll"));
    EXPECT_EQ(capture.lines(), Strings{}) << "both lines are of level 5";
}

TEST_F(LoaderTest, AFoundSymbolIsAskedOfThePlatformOnceAMissingOneEveryTime) {
    ServiceLoader loader;
    ASSERT_TRUE(loader.addLibrary("loader_probe_a.dll", ""));
    const uint64_t before = ServiceLoader::platformSymbolLookups();
    ServiceLoader::SymbolAddress first = loader.getSymbol("loader_probe_a.dll", "probeIdentity");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loader.getSymbol("loader_probe_a.dll", "probeIdentity"), first);
    EXPECT_EQ(identity(first), 'A');
    EXPECT_EQ(ServiceLoader::platformSymbolLookups(), before + 1);

    DebugCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loader.getSymbol("loader_probe_a.dll", "noSuchFunction"), nullptr);
    EXPECT_EQ(ServiceLoader::platformSymbolLookups(), before + 4);
    EXPECT_EQ(capture.lines(), Strings(3, line("Unable to locate symbol noSuchFunction in loader_probe_a.dll")));
    ServiceLoader::LibraryRecord record;
    ASSERT_TRUE(loader.findRecord("loader_probe_a.dll", record));
    EXPECT_EQ(record.symbols.size(), 1u) << "failures are not cached";
}

TEST_F(LoaderTest, LoadLibraryOpensAnAddedLibraryOnce) {
    placeProbe(added, 'B', "wanted.dll");
    const std::string path = added.file("wanted.dll");
    auto loader = std::make_unique<SearchingLoader>(added);
    ASSERT_TRUE(loader->addLibrary("wanted.dll", ""));
    EXPECT_TRUE(loader->loadLibrary("wanted.dll"));
    ServiceLoader::LibraryRecord record;
    ASSERT_TRUE(loader->findRecord("wanted.dll", record));
    EXPECT_EQ(record.module, GetModuleHandleW(zovtest::widen(path).c_str()));
    EXPECT_TRUE(loader->loadLibrary("wanted.dll"));
    loader.reset();
    // One close undid every open: the library was opened once.
    EXPECT_FALSE(isLoaded(path));
}

TEST_F(LoaderTest, AFileThatCannotBeOpenedIsTriedAgainOnEveryLookup) {
    added.write("broken.dll", "not a library");
    SearchingLoader loader{added};
    ASSERT_TRUE(loader.addLibrary("broken.dll", ""));
    DebugCapture capture;
    EXPECT_EQ(loader.getSymbol("broken.dll", "probeIdentity"), nullptr);
    EXPECT_FALSE(loader.loadLibrary("broken.dll"));
    EXPECT_EQ(loader.getSymbol("broken.dll", "probeIdentity"), nullptr);
    EXPECT_EQ(capture.lines(), Strings(3, line("Failed to open library " + fullPath(added.file("broken.dll")))));
}

TEST_F(LoaderTest, TheLastReferenceGoneClosesTheLibraryAndKeepsItsRecord) {
    placeProbe(added, 'B', "wanted.dll");
    const std::string path = added.file("wanted.dll");
    SearchingLoader loader{added};
    ASSERT_TRUE(loader.addLibrary("wanted.dll", ""));
    ASSERT_TRUE(loader.addLibrary("wanted.dll", ""));
    ASSERT_EQ(identity(loader.getSymbol("wanted.dll", "probeIdentity")), 'B');
    DebugCapture capture;
    loader.removeLibraryReference("wanted.dll");
    EXPECT_TRUE(isLoaded(path));
    EXPECT_EQ(capture.lines(), Strings{line("Removing reference to library wanted.dll")});
    capture.clear();
    loader.removeLibraryReference("wanted.dll");
    EXPECT_FALSE(isLoaded(path));
    EXPECT_EQ(capture.count("loader probe unloaded: wanted.dll"), 1u);
    EXPECT_EQ(capture.count(line("Removing reference to library wanted.dll")), 1u);
    EXPECT_EQ(capture.count(line("Unloading library wanted.dll")), 1u);
    ServiceLoader::LibraryRecord record;
    ASSERT_TRUE(loader.findRecord("wanted.dll", record));
    EXPECT_EQ(record.module, nullptr);
    EXPECT_TRUE(record.symbols.empty());
    EXPECT_EQ(identity(loader.getSymbol("wanted.dll", "probeIdentity")), 'B') << "opened again on demand";

    capture.clear();
    loader.removeLibraryReference("unknown.dll");
    EXPECT_EQ(capture.lines(), Strings{});
}

TEST_F(LoaderTest, BeyondTheCountsRangeTheLibraryIsNeverClosedWhileHoldersRemain) {
    placeProbe(added, 'B', "wanted.dll");
    SearchingLoader loader{added};
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(loader.addLibrary("wanted.dll", ""));
    ASSERT_TRUE(loader.loadLibrary("wanted.dll"));
    for (int i = 0; i < 299; ++i) loader.removeLibraryReference("wanted.dll");
    EXPECT_TRUE(isLoaded(added.file("wanted.dll")));
    ServiceLoader::LibraryRecord record;
    ASSERT_TRUE(loader.findRecord("wanted.dll", record));
    EXPECT_EQ(record.refCount, 255);
}

TEST_F(LoaderTest, DirectoryAndPathAreGivenForKnownNamesOnly) {
    placeProbe(added, 'B', "wanted.dll");
    SearchingLoader loader{added};
    ASSERT_TRUE(loader.addLibrary("wanted.dll", ""));
    std::string text = "untouched";
    EXPECT_FALSE(loader.libraryDirectory("unknown.dll", text));
    EXPECT_FALSE(loader.libraryPath("unknown.dll", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(loader.libraryDirectory("wanted.dll", text));
    EXPECT_EQ(text, fullPath(added.path()));
    EXPECT_TRUE(loader.libraryPath("wanted.dll", text));
    EXPECT_EQ(text, fullPath(added.file("wanted.dll")));
}

TEST_F(LoaderTest, DestroyingALoaderClosesItsLibrariesInTheOrderOfTheirNames) {
    auto loader = std::make_unique<SearchingLoader>(added);
    // Byte order: capitals come before small letters.
    for (const char* name : {"b probe.dll", "a probe.dll", "C probe.dll"}) {
        placeProbe(added, 'A', name);
        ASSERT_TRUE(loader->addLibrary(name, ""));
        ASSERT_TRUE(loader->loadLibrary(name));
    }
    DebugCapture capture;
    loader.reset();
    EXPECT_EQ(capture.lines(), (Strings{"loader probe unloaded: C probe.dll", "loader probe unloaded: a probe.dll",
                                        "loader probe unloaded: b probe.dll"}));
}

TEST_F(LoaderTest, TheProcessLoaderFindsTheBaseServicesLibraryBesideItsOwnFile) {
    ServiceLoader* loader = ServiceLoader::instance();
    EXPECT_EQ(ServiceLoader::instance(), loader);
    EXPECT_TRUE(loader->isBaseServicesFound());
    EXPECT_TRUE(loader->isUsingLoggingService());
    std::string path;
    ASSERT_TRUE(loader->libraryPath("zovservices.dll", path));
    EXPECT_EQ(path, fullPath(zovtest::exeDirectory() + "\\zovservices.dll"));
    ServiceLoader::destroyInstance();
}

TEST_F(LoaderTest, AfterDestroyInstanceTheNextInstanceSearchesAgain) {
    ASSERT_TRUE(ServiceLoader::instance()->isBaseServicesFound());
    ServiceLoader::destroyInstance();
    ServiceLoader::destroyInstance();  // none left: nothing to do
    TempFolder elsewhere;
    SetCurrentDirectoryW(zovtest::widen(elsewhere.path()).c_str());
    ServiceLoader* fresh = ServiceLoader::instance();
    EXPECT_EQ(fresh->searchPathList(), Strings{fullPath(zovtest::exeDirectory())});
    EXPECT_TRUE(fresh->isBaseServicesFound());
    ServiceLoader::destroyInstance();
    SetCurrentDirectoryW(zovtest::widen(current.path()).c_str());
}

}  // namespace
