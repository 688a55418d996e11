// The loader's lines on their way through the logging service. This
// executable carries the library's objects, so its own process loader is the
// one under test; that loader finds the built library beside the executable
// and hands its lines to that library's C_ZOVLogv, whose default service the
// test holds with a file logger, as a host would.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <string>
#include <vector>

#include "runtime/loader/service_loader.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"
#include "log_file.h"

namespace {

using Lines = std::vector<std::string>;

std::string line(const std::string& message) { return " ServiceLoader: " + message + "\r\n"; }

TEST(LoaderLines, FromTheFirstOnTheyReachAFileLoggerOfTheDefaultService) {
    zovtest::TempFolder folder;
    zovtest::LoadedLibrary library(zovtest::exeDirectory() + "\\zovservices.dll");
    auto release = library.get("C_ZOVRelease", &C_ZOVRelease);
    ZOVLoggingServiceRef host = library.get("C_ZOVLoggingServiceCreateWithID", &C_ZOVLoggingServiceCreateWithID)(nullptr);
    ZOVLoggerRef logger =
        library.get("C_ZOVLoggerCreateFileLoggerWithPath", &C_ZOVLoggerCreateFileLoggerWithPath)(folder.file("l.log").c_str());
    library.get("C_ZOVLoggingServiceAddLogger", &C_ZOVLoggingServiceAddLogger)(host, logger);
    release(logger);

    // The loader is built here; its search lines come before the logging
    // service is in use and are below the debugger output's levels.
    const bool found = ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.addLibrary("absent.dll", {}); });
    EXPECT_FALSE(found);
    Lines expected{line("using logging service now")};
    for (const std::string& directory : ServiceLoader::withInstance([](ServiceLoader& l) { return l.searchPathList(); })) {
        expected.push_back(line("looking for library " + directory + "\\absent.dll"));
    }
    expected.push_back(line("Failed to find absent.dll"));
    ServiceLoader::withInstance([](ServiceLoader& loader) { loader.getSymbol("zovservices.dll", "C_ZOVNoSuchExport"); });
    expected.push_back(line("Unable to locate symbol C_ZOVNoSuchExport in zovservices.dll"));
    EXPECT_EQ(zovtest::bodies(folder.read("l.log")), expected);
    release(host);
}

}  // namespace
