// The configuration file's error lines, read back from a file logger of the
// default logging service of the built library, where a host would see them.
// This executable carries its own copy of the library's objects; their log
// calls go through the client stub to the built library, as in a host.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "fixtures.h"
#include "logging/log_file.h"
#include "support/library_copy.h"
#include "support/temp_folder.h"

using cftest::fixture;

namespace {

using Lines = std::vector<std::string>;

std::string line(const std::string& message) { return " ConfigFile: " + message + "\r\n"; }

// Holds the built library's default logging service with a file logger.
class DefaultServiceLog {
public:
    DefaultServiceLog()
        : library(zovtest::exeDirectory() + "\\zovservices.dll"),
          release(library.get("C_ZOVRelease", &C_ZOVRelease)) {
        service = library.get("C_ZOVLoggingServiceCreateWithID", &C_ZOVLoggingServiceCreateWithID)(nullptr);
        ZOVLoggerRef logger = library.get("C_ZOVLoggerCreateFileLoggerWithPath", &C_ZOVLoggerCreateFileLoggerWithPath)(
            folder.file("config.log").c_str());
        library.get("C_ZOVLoggingServiceAddLogger", &C_ZOVLoggingServiceAddLogger)(service, logger);
        release(logger);
    }
    ~DefaultServiceLog() { release(service); }
    // The lines under "ConfigFile" (the loader announces itself there too).
    Lines lines() const {
        Lines mine;
        for (const std::string& body : zovtest::bodies(folder.read("config.log")))
            if (body.rfind(" ConfigFile: ", 0) == 0) mine.push_back(body);
        return mine;
    }
    const zovtest::TempFolder& temp() const { return folder; }

private:
    zovtest::TempFolder folder;
    zovtest::LoadedLibrary library;
    decltype(&C_ZOVRelease) release;
    ZOVLoggingServiceRef service = nullptr;
};

TEST(ConfigFileLog, LoadingFromAPath) {
    DefaultServiceLog log;
    std::string missing = log.temp().file("no such file.xml");
    { ConfigFile file(missing.c_str()); }
    { ConfigFile file(fixture("declaration-only.xml").c_str()); }
    { ConfigFile file(fixture("empty.xml").c_str()); }
    { ConfigFile file(fixture("full.xml").c_str()); }  // nothing to say
    Lines expected{line("File not found: " + missing),
                   line("No root element: " + fixture("declaration-only.xml")),
                   line("Unable to load file: Error document empty.")};
    EXPECT_EQ(log.lines(), expected);
}

TEST(ConfigFileLog, ParseErrorsCarryTheParsersDescription) {
    DefaultServiceLog log;
    for (const char* name : {"truncated.xml", "invalid-utf8.xml"}) {
        ConfigFile file(fixture(name).c_str());
        EXPECT_FALSE(file.isValid()) << name;
    }
    Lines lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& l : lines) {
        EXPECT_EQ(l.rfind(" ConfigFile: Unable to load file: ", 0), 0u) << l;
        EXPECT_GT(l.size(), line("Unable to load file: ").size()) << "the description is not empty";
    }
}

TEST(ConfigFileLog, AnOpenStreamWithoutElementsAndAWalkThatStops) {
    DefaultServiceLog log;
    FILE* stream = _wfopen(zovtest::widen(fixture("declaration-only.xml")).c_str(), L"rb");
    ASSERT_NE(stream, nullptr);
    { ConfigFile file(stream); }
    fclose(stream);
    {
        ConfigFile file(fixture("foreach-no-code.xml").c_str());
        auto visit = [](void*, const char*, const char*, const char*, int32_t) -> int32_t { return 0; };
        EXPECT_EQ(file.forEach(visit, nullptr), -1);
    }
    // A document read from a stream without an element says so even without a load error.
    Lines expected{line("Unable to load file: "),
                   line("Parse error on line 9: Other element with no quenzaCode attribute")};
    EXPECT_EQ(log.lines(), expected);
}

TEST(ConfigFileLog, AWriteErrorWhileSaving) {
    DefaultServiceLog log;
    log.temp().write("read only.xml", "");
    FILE* readOnly = _wfopen(zovtest::widen(log.temp().file("read only.xml")).c_str(), L"rb");
    ASSERT_NE(readOnly, nullptr);
    ConfigFile file(fixture("full.xml").c_str());
    EXPECT_FALSE(file.save(readOnly));
    fclose(readOnly);
    Lines lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(" ConfigFile: Error saving to file: ", 0), 0u) << lines[0];
    // A file that cannot be created is refused without a line.
    EXPECT_FALSE(file.saveToPath(log.temp().file("missing folder\\out.xml").c_str()));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
