// Teardowns that happen while the loader is at work: from inside one of its
// operations, and from the delivery of one of its lines.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>

#include "runtime/loader/service_loader.h"
#include "support/debug_capture.h"
#include "tests/loader/loader_fixture.h"

using namespace loadertest;
using zovtest::DebugCapture;

namespace {

TEST_F(LoaderTest, ATeardownInsideAnOperationWaitsUntilTheOperationReturns) {
    const std::string probe = zovtest::exeDirectory() + "\\loader_probe_a.dll";
    int answer = ServiceLoader::withInstance([&](ServiceLoader& loader) {
        ServiceLoader::destroyInstance();
        // Still usable: the teardown waits for this operation to return.
        EXPECT_TRUE(loader.addLibrary("loader_probe_a.dll", ""));
        int id = identity(loader.getSymbol("loader_probe_a.dll", "probeIdentity"));
        EXPECT_TRUE(isLoaded(probe));
        return id;
    });
    EXPECT_EQ(answer, 'A');
    EXPECT_FALSE(isLoaded(probe)) << "the deferred teardown closed what the loader opened";
    std::string path;
    EXPECT_FALSE(ServiceLoader::instance()->libraryPath("loader_probe_a.dll", path)) << "a fresh loader";
    ServiceLoader::destroyInstance();
}

Strings gDelivered;

// Stands for a logging service whose destruction tears the loader down while
// it delivers a loader line, and which uses the loader again meanwhile.
void tearDownWhileDelivering(int32_t, const char*, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    gDelivered.push_back(text);
    if (std::string(text).rfind("Unable to locate symbol", 0) != 0) return;
    ServiceLoader::destroyInstance();
    EXPECT_EQ(ServiceLoader::lookup("zovservices.dll", "C_NoSuchExportEither"), nullptr);
}

TEST_F(LoaderTest, ATeardownFromADeliveredLineLeavesTheCallSafe) {
    ServiceLoader::LoggingDelivery previous = ServiceLoader::replaceLoggingDelivery(&tearDownWhileDelivering);
    ASSERT_TRUE(ServiceLoader::instance()->isUsingLoggingService());
    EXPECT_EQ(gDelivered, Strings{"using logging service now"});
    gDelivered.clear();
    DebugCapture capture;

    EXPECT_EQ(ServiceLoader::lookup("zovservices.dll", "C_NoSuchExport"), nullptr);

    EXPECT_EQ(gDelivered, Strings{"Unable to locate symbol C_NoSuchExport in zovservices.dll"})
        << "a line raised while delivering one is not delivered through the logging service";
    EXPECT_EQ(capture.lines(), Strings{"ServiceLoader: Unable to locate symbol C_NoSuchExportEither in zovservices.dll\r\n"});
    // The loader built during the delivery serves on.
    EXPECT_NE(ServiceLoader::lookup("zovservices.dll", "C_ZOVRetain"), nullptr);
    ServiceLoader::replaceLoggingDelivery(previous);
    ServiceLoader::destroyInstance();
}

}  // namespace
