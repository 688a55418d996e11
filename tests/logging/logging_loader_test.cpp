// The logging services and the process loader together, in a folder of its
// own with a copy of the library loaded by path. This executable imports
// nothing from the library, so that the copy is the only one in the process
// and its unloading can be watched.
#include <windows.h>
#include <gtest/gtest.h>
#include <zovservices.h>

#include <memory>
#include <string>
#include <vector>

#include "support/debug_capture.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"
#include "log_file.h"

namespace {

using Lines = std::vector<std::string>;
using zovtest::TempFolder;

constexpr char kLoaderFirstLine[] = " ServiceLoader: using logging service now\r\n";

// The exports of one loaded copy of the library.
struct Library {
    explicit Library(const std::string& path) : module(std::make_unique<zovtest::LoadedLibrary>(path)) {}
    template <class F>
    F get(const char* name) const {
        return module->get<F>(name);
    }

    std::unique_ptr<zovtest::LoadedLibrary> module;
    decltype(&C_ZOVLoggingServiceCreateWithID) createWithID = get<decltype(createWithID)>("C_ZOVLoggingServiceCreateWithID");
    decltype(&C_ZOVLoggerCreateFileLoggerWithPath) fileLogger =
        get<decltype(fileLogger)>("C_ZOVLoggerCreateFileLoggerWithPath");
    decltype(&C_ZOVLoggingServiceAddLogger) addLogger = get<decltype(addLogger)>("C_ZOVLoggingServiceAddLogger");
    decltype(&C_ZOVLoggingServiceAddGroupLogger) addGroupLogger =
        get<decltype(addGroupLogger)>("C_ZOVLoggingServiceAddGroupLogger");
    decltype(&C_ZOVLoggingServiceCleanUpResource) cleanUp =
        get<decltype(cleanUp)>("C_ZOVLoggingServiceCleanUpResource");
    decltype(&C_ZOVLog) log = get<decltype(log)>("C_ZOVLog");
    decltype(&C_ZOVLogAll) logAll = get<decltype(logAll)>("C_ZOVLogAll");
    decltype(&C_ZOVErrnoServiceCreate) errnoCreate = get<decltype(errnoCreate)>("C_ZOVErrnoServiceCreate");
    decltype(&C_ZOVRelease) release = get<decltype(release)>("C_ZOVRelease");
};

// A folder holding a copy of the library under `name`, loaded from there.
struct LoaderScenario : ::testing::Test {
    TempFolder folder{"zov logging loader \xC3\xA9"};
    std::string libraryPath;
    std::unique_ptr<Library> library;

    void load(const std::string& name = "zovservices.dll") {
        SetEnvironmentVariableA("ZOVLogLevel", nullptr);
        SetEnvironmentVariableA("ZOVLogFormat", nullptr);
        zovtest::copyBinary(folder, "zovservices.dll", name);
        libraryPath = folder.file(name);
        library = std::make_unique<Library>(libraryPath);
    }
    // The default service with a file logger on "host.log"; answers the service.
    ZOVLoggingServiceRef holdDefaultWithLogger() {
        ZOVLoggingServiceRef service = library->createWithID(nullptr);
        ZOVLoggerRef logger = library->fileLogger(folder.file("host.log").c_str());
        library->addLogger(service, logger);
        library->release(logger);
        return service;
    }
    // Each stored line after its time and process-id prefix.
    Lines logged(const char* name = "host.log") const { return zovtest::bodies(folder.read(name)); }
    // Frees this test's hold on the copy; true when that unloaded it, that is
    // when nothing inside the library kept it open.
    bool unloadedByOurRelease() {
        library.reset();
        return GetModuleHandleW(zovtest::widen(libraryPath).c_str()) == nullptr;
    }
};

int marker = 1;

// The first loader is built while the host's default service is under
// construction: its first line goes through a default service of its own and
// is lost. Every later loader writes the line to the host's logger.
TEST_F(LoaderScenario, AfterTheCleanUpRequestEveryDestructionTearsTheLoaderDown) {
    load();
    ZOVLoggingServiceRef host = holdDefaultWithLogger();
    library->cleanUp(&marker);

    library->release(library->createWithID("x"));  // tears the first loader down
    EXPECT_EQ(logged(), Lines{});
    ZOVErrnoServiceRef errnoService = library->errnoCreate();  // builds a new one
    EXPECT_EQ(logged(), Lines{kLoaderFirstLine});
    ZOVLoggingServiceRef y = library->createWithID("y");  // the loader exists: no line
    library->release(y);                                // tears it down again
    library->release(library->createWithID("z"));       // builds one, then tears it down
    EXPECT_EQ(logged(), (Lines{kLoaderFirstLine, kLoaderFirstLine}));

    library->release(errnoService);
    library->release(host);
    // The loaders opened the library for their own symbol lookups and closed it again.
    EXPECT_TRUE(unloadedByOurRelease());
}

struct IgnoredRequest {
    const char* name;
    bool beforeAnyService;
    bool withArgument;
};
void PrintTo(const IgnoredRequest& c, std::ostream* os) { *os << c.name; }

class IgnoredCleanUp : public LoaderScenario, public ::testing::WithParamInterface<IgnoredRequest> {};

TEST_P(IgnoredCleanUp, KeepsTheLoaderAndTheLibrariesItOpened) {
    const IgnoredRequest c = GetParam();
    load();
    if (c.beforeAnyService) library->cleanUp(c.withArgument ? &marker : nullptr);
    ZOVLoggingServiceRef host = holdDefaultWithLogger();
    if (!c.beforeAnyService) library->cleanUp(c.withArgument ? &marker : nullptr);
    library->release(library->createWithID("x"));
    library->release(library->createWithID("y"));
    EXPECT_EQ(logged(), Lines{}) << "no new loader was built";
    library->release(host);
    EXPECT_FALSE(unloadedByOurRelease()) << "the loader still holds the library";
}

INSTANTIATE_TEST_SUITE_P(Requests, IgnoredCleanUp,
                         ::testing::Values(IgnoredRequest{"NullArgument", false, false},
                                           IgnoredRequest{"BeforeAnyService", true, true}),
                         [](const ::testing::TestParamInfo<IgnoredRequest>& info) {
                             return std::string(info.param.name);
                         });

// The loader's first lines, delivered through a default service that comes
// and goes within the first service's construction, drop nothing the host set up.
TEST_F(LoaderScenario, AGroupLoggerAddedBeforeTheFirstServiceOutlivesTheLoadersFirstLines) {
    load();
    ZOVLoggerRef group = library->fileLogger(folder.file("group.log").c_str());
    library->addGroupLogger(group);
    library->release(group);
    ZOVLoggingServiceRef host = library->createWithID(nullptr);
    library->logAll("all", 4, nullptr, "after the first service");
    library->release(host);
    library->logAll("all", 4, nullptr, "after the last service");
    EXPECT_EQ(logged("group.log"), Lines{" all: after the first service\r\n"});
}

// The base library's file is found but cannot be opened: each loader line on
// its way to the logging service raises another one, which goes to the
// debugger output instead, and the call comes back.
TEST_F(LoaderScenario, ALoaderLineRaisedWhileDeliveringOneEndsOnTheDebuggerOutput) {
    load("zov copy.dll");
    folder.write("zovservices.dll", "not a library");
    zovtest::DebugCapture debug;
    ZOVLoggingServiceRef host = holdDefaultWithLogger();
    ASSERT_NE(host, nullptr);
    const std::string broken = folder.file("zovservices.dll");
    EXPECT_GE(debug.count("ServiceLoader: Failed to open library " + broken + "\r\n"), 1u);
    EXPECT_GE(debug.count("Logging: failed to find C_ZOVLogv\n\r\n"), 1u);
    // The host's own log calls do not need the loader.
    library->log(host, "host", 4, nullptr, "still logging");
    EXPECT_EQ(logged(), Lines{" host: still logging\r\n"});
    library->release(host);
}

}  // namespace
