// Where the loader takes libraries from: the folder of the library's own file
// and folders added on purpose, never the current folder; and a library's own
// imports come from its folder and the system folder, never from the current
// folder, where anyone who can write a file could plant one.
#include <gtest/gtest.h>

#include "runtime/loader/client_stubs.h"
#include "support/debug_capture.h"
#include "support/process.h"
#include "support/relocated_child.h"
#include "tests/loader/loader_fixture.h"

using namespace loadertest;
using zovtest::DebugCapture;
using zovtest::TempFolder;

namespace {

TEST_F(LoaderTest, ALibraryOnlyInTheCurrentFolderIsNotFound) {
    placeProbe(current, 'B', "wanted.dll");
    ServiceLoader loader;
    DebugCapture capture;
    EXPECT_FALSE(loader.addLibrary("wanted.dll", ""));
    EXPECT_EQ(loader.getSymbol("wanted.dll", "probeIdentity"), nullptr);
    EXPECT_EQ(capture.lines(), Strings{"ServiceLoader: Failed to find wanted.dll\r\n"});
    EXPECT_FALSE(isLoaded(current.file("wanted.dll")));
}

// loader_dependent.dll imports loader_dep.dll; a copy of that planted in the
// current folder answers 'P', the one that belongs beside it 'O'.
TEST_F(LoaderTest, ALibrarysImportsComeFromItsOwnFolderNeverFromTheCurrentOne) {
    struct Case {
        const char* what;
        bool depBesideIt;
        int identity;  // 0: the library cannot be opened
    } cases[] = {
        {"its own copy beside it", true, 'O'},
        {"only the planted copy", false, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        zovtest::copyBinary(folder, "loader_dep_own\\loader_dependent.dll", "loader_dependent.dll");
        if (c.depBesideIt) zovtest::copyBinary(folder, "loader_dep_own\\loader_dep.dll", "loader_dep.dll");
        zovtest::copyBinary(current, "loader_dep_planted\\loader_dep.dll", "loader_dep.dll");
        auto loader = std::make_unique<SearchingLoader>(folder);
        ASSERT_TRUE(loader->addLibrary("loader_dependent.dll", "")) << c.what;
        DebugCapture capture;
        EXPECT_EQ(identity(loader->getSymbol("loader_dependent.dll", "dependencyIdentity")), c.identity) << c.what;
        EXPECT_FALSE(isLoaded(current.file("loader_dep.dll"))) << c.what;
        if (!c.identity) {
            EXPECT_EQ(capture.count("Failed to open library " + fullPath(folder.file("loader_dependent.dll"))), 1u)
                << c.what;
        }
        loader.reset();  // unloads the copies before their folders go
        ASSERT_TRUE(zovtest::removeTree(current.file("loader_dep.dll"))) << c.what;
    }
}

// Run in a copy of this executable in a folder of its own, with the current
// folder moved to the one named by the argument before the first stub call.
TEST(LoaderSafety, DISABLED_ChildWithTheBaseLibraryInItsCurrentFolderOnly) {
    const std::string current = zovtest::childArgument();
    ASSERT_TRUE(SetCurrentDirectoryW(zovtest::widen(current).c_str()));
    EXPECT_EQ(ZOVGetTypeID(nullptr), 0u) << "the stub's own answer, not the export's";
    EXPECT_FALSE(ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.isBaseServicesFound(); }));
    EXPECT_FALSE(isLoaded(current + "\\zovservices.dll"));
}

TEST(LoaderSafety, TheProcessLoaderDoesNotTakeTheBaseLibraryFromTheCurrentFolder) {
    TempFolder own;
    TempFolder current;
    zovtest::copyBinary(current, "zovservices.dll");
    zovtest::RelocatedChild child(own, "LoaderSafety.DISABLED_ChildWithTheBaseLibraryInItsCurrentFolderOnly",
                                  current.path());
    EXPECT_EQ(child.wait(), 0);
}

}  // namespace
