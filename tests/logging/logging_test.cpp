#include <gtest/gtest.h>
#include <zovservices.h>

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "log_file.h"
#include "support/debug_capture.h"
#include "support/temp_folder.h"

namespace {

using zovtest::bodies;
using zovtest::Held;
using zovtest::isOpenSomewhere;
using zovtest::TempFolder;
using Lines = std::vector<std::string>;

// These cases expect the default settings, whatever the environment that ran them.
const bool settingsCleared = [] {
    SetEnvironmentVariableA("ZOVLogLevel", nullptr);
    SetEnvironmentVariableA("ZOVLogFormat", nullptr);
    return true;
}();

// A temporary folder with one log file in it, and the host's hold on the
// default logging service, so that loggers added to it stay.
struct LogFixture : ::testing::Test {
    TempFolder folder;
    std::string path = folder.file("zov log \xC3\xA4.txt");
    Held defaultService{C_ZOVLoggingServiceCreateWithID(nullptr)};

    // A file logger on `path`, added to `service` (the default one for NULL);
    // the host's own reference is given back at once.
    void addFileLogger(ZOVLoggingServiceRef service = nullptr) {
        ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
        ASSERT_NE(logger, nullptr);
        C_ZOVLoggingServiceAddLogger(service, logger);
        C_ZOVRelease(logger);
    }
    std::string bytes() const { return folder.read("zov log \xC3\xA4.txt"); }
};

TEST_F(LogFixture, ClearLinesAreStoredWithCrLfAndTheCategoryWrittenLiterally) {
    addFileLogger();
    C_ZOVLog(nullptr, "config", 4, nullptr, "Done loading configuration");
    C_ZOVLog(defaultService.get(), "NLXService", 2, "%s %d", "store %s answered %d", "master", 7);
    C_ZOVLog(nullptr, nullptr, 3, nullptr, "no category");
    C_ZOVLog(nullptr, "100%s%d", 1, "%s", "value %s", "v");
    const std::string stored = bytes();
    EXPECT_EQ(bodies(stored), (Lines{" config: Done loading configuration\r\n",
                                     " NLXService: store master answered 7\r\n",
                                     " <undefined>: no category\r\n",
                                     " 100%s%d: value v\r\n"}));
    // Every "\n" reached the disk as CR LF and nothing else did.
    EXPECT_EQ(stored.find("\n\n"), std::string::npos);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), std::count(stored.begin(), stored.end(), '\r'));
}

TEST_F(LogFixture, LevelsOfZeroAndBelowPassAndAMissingFormatWritesNothing) {
    addFileLogger();
    for (int32_t level : {-7, 0, 1, 5, 6}) C_ZOVLog(nullptr, "lvl", level, "%d", "level %d", level);
    C_ZOVLog(nullptr, "lvl", 1, nullptr, nullptr);
    // The default maximum is debug (5): 6 is dropped.
    EXPECT_EQ(bodies(bytes()), (Lines{" lvl: level -7\r\n", " lvl: level 0\r\n", " lvl: level 1\r\n",
                                      " lvl: level 5\r\n"}));
}

TEST_F(LogFixture, TheSameLoggerAddedTwiceWritesEveryLineTwice) {
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
    C_ZOVLoggingServiceAddLogger(nullptr, logger);
    C_ZOVLoggingServiceAddLogger(nullptr, logger);
    C_ZOVRelease(logger);
    C_ZOVLog(nullptr, "twice", 4, nullptr, "once");
    EXPECT_EQ(bodies(bytes()), (Lines{" twice: once\r\n", " twice: once\r\n"}));
}

TEST_F(LogFixture, ServicesAreKeptByIdentifierWhileHeld) {
    Held a1(C_ZOVLoggingServiceCreateWithID("a"));
    Held a2(C_ZOVLoggingServiceCreateWithID("a"));
    Held b(C_ZOVLoggingServiceCreateWithID("b"));
    Held empty(C_ZOVLoggingServiceCreateWithID(""));
    Held again(C_ZOVLoggingServiceCreateWithID(nullptr));
    EXPECT_EQ(a1.get(), a2.get());
    EXPECT_NE(a1.get(), b.get());
    EXPECT_NE(empty.get(), defaultService.get()) << "the empty identifier is a key of its own";
    EXPECT_EQ(again.get(), defaultService.get());
    EXPECT_EQ(C_ZOVGetTypeID(a1.get()), ZOV_TYPE_LOGGING);

    // Each service writes to its own loggers only.
    addFileLogger(a1.get());
    C_ZOVLog(b.get(), "b", 4, nullptr, "to b");
    C_ZOVLog(nullptr, "default", 4, nullptr, "to the default");
    C_ZOVLog(a2.get(), "a", 4, nullptr, "to a");
    EXPECT_EQ(bodies(bytes()), (Lines{" a: to a\r\n"}));

    // Once every reference is back, the identifier names a new, empty service.
    a1.reset();
    a2.reset();
    Held fresh(C_ZOVLoggingServiceCreateWithID("a"));
    C_ZOVLog(fresh.get(), "a", 4, nullptr, "to the new a");
    EXPECT_EQ(bodies(bytes()), (Lines{" a: to a\r\n"}));
}

// A foreign object or NULL handed in as a logger leaves nothing behind: a file
// logger added afterwards to the same service and to the group is the only
// one that each line reaches, once.
TEST_F(LogFixture, LoggersOtherThanFileLoggersAreIgnored) {
    auto addToServiceAndGroup = [](ZOVLoggerRef logger) {
        C_ZOVLoggingServiceAddLogger(nullptr, logger);
        C_ZOVLoggingServiceAddGroupLogger(logger);
    };
    ZOVStringListRef notALogger = C_ZOVStringListCreate();
    addToServiceAndGroup(notALogger);
    addToServiceAndGroup(nullptr);
    C_ZOVLog(nullptr, "x", 1, nullptr, "nobody listens");
    C_ZOVLogAll("x", 1, nullptr, "nobody listens");
    C_ZOVRelease(notALogger);  // the list's only reference: nothing else took one

    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
    ASSERT_NE(logger, nullptr);
    addToServiceAndGroup(logger);
    C_ZOVRelease(logger);
    C_ZOVLog(nullptr, "x", 1, nullptr, "to the service");
    C_ZOVLogAll("x", 1, nullptr, "to the group");
    EXPECT_EQ(bodies(bytes()), (Lines{" x: to the service\r\n", " x: to the group\r\n"}));
}

TEST(LoggingService, ALoggerAddedThroughANullServiceWhileNobodyHoldsTheDefaultIsGoneAfterTheCall) {
    TempFolder folder;
    const std::string path = folder.file("transient.log");
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
    ASSERT_NE(logger, nullptr);
    C_ZOVLoggingServiceAddLogger(nullptr, logger);
    C_ZOVLog(nullptr, "gone", 1, nullptr, "reaches no logger");
    {
        Held service(C_ZOVLoggingServiceCreateWithID(nullptr));
        C_ZOVLog(service.get(), "gone", 1, nullptr, "reaches no logger either");
    }
    EXPECT_EQ(folder.read("transient.log"), "");
    EXPECT_TRUE(isOpenSomewhere(path));
    // The host's reference was the last one: the file is closed with it.
    C_ZOVRelease(logger);
    EXPECT_FALSE(isOpenSomewhere(path));
}

TEST(LoggingService, ServicesKeepTheirLoggersUntilTheirLastReferenceGoes) {
    TempFolder folder;
    const std::string path = folder.file("kept.log");
    Held service(C_ZOVLoggingServiceCreateWithID(nullptr));
    ZOVLoggerRef logger = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
    C_ZOVLoggingServiceAddLogger(nullptr, logger);
    C_ZOVRelease(logger);
    C_ZOVLog(nullptr, "kept", 4, nullptr, "written");
    EXPECT_TRUE(isOpenSomewhere(path));
    service.reset();
    EXPECT_FALSE(isOpenSomewhere(path));
    EXPECT_EQ(bodies(folder.read("kept.log")), (Lines{" kept: written\r\n"}));
}

TEST(GroupLoggers, LogAllReachesGroupLoggersOnlyAndTheyGoWithTheLastService) {
    TempFolder folder;
    const std::string groupPath = folder.file("group.log");
    const std::string servicePath = folder.file("service.log");
    C_ZOVLogAll("all", 1, nullptr, "before any group logger");

    Held service(C_ZOVLoggingServiceCreateWithID("s"));
    Held serviceLogger(C_ZOVLoggerCreateFileLoggerWithPath(servicePath.c_str()));
    C_ZOVLoggingServiceAddLogger(service.get(), serviceLogger.get());
    ZOVLoggerRef group = C_ZOVLoggerCreateFileLoggerWithPath(groupPath.c_str());
    C_ZOVLoggingServiceAddGroupLogger(group);
    C_ZOVRelease(group);

    C_ZOVLogAll("all", 2, "%d", "group line %d", 1);
    C_ZOVLog(service.get(), "one", 2, nullptr, "service line");
    EXPECT_EQ(bodies(folder.read("group.log")), (Lines{" all: group line 1\r\n"}));
    EXPECT_EQ(bodies(folder.read("service.log")), (Lines{" one: service line\r\n"}));

    // A second service comes and goes: the registry is not empty, the group stays.
    { Held other(C_ZOVLoggingServiceCreateWithID("other")); }
    EXPECT_TRUE(isOpenSomewhere(groupPath));
    // The last service goes: the group loggers go with it.
    service.reset();
    EXPECT_FALSE(isOpenSomewhere(groupPath));
    C_ZOVLogAll("all", 2, nullptr, "after the last service");
    EXPECT_EQ(bodies(folder.read("group.log")), (Lines{" all: group line 1\r\n"}));
}

TEST(GroupLoggers, AGroupLoggerAddedWithoutServicesStaysUntilAServiceIsDestroyed) {
    TempFolder folder;
    const std::string path = folder.file("group.log");
    ZOVLoggerRef group = C_ZOVLoggerCreateFileLoggerWithPath(path.c_str());
    C_ZOVLoggingServiceAddGroupLogger(group);
    C_ZOVRelease(group);
    C_ZOVLogAll("all", 3, nullptr, "no service exists");
    EXPECT_TRUE(isOpenSomewhere(path));
    // A log call with no service while nobody holds the default one creates
    // and destroys it within the call, which empties the registry.
    C_ZOVLog(nullptr, "x", 3, nullptr, "transient default service");
    EXPECT_FALSE(isOpenSomewhere(path));
    EXPECT_EQ(bodies(folder.read("group.log")), (Lines{" all: no service exists\r\n"}));
}

// The size rule of a file logger over an existing file: started afresh when
// the file is larger than the limit (the maximum size, raised to 4096), else
// appended to; -1 means no limit.
struct SizeCase {
    int existingSize;
    int32_t maxSize;  // kDefaultSize: the export without a size
    bool afresh;
};
constexpr int32_t kDefaultSize = 0x7FFFFFFF;

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "file of " << c.existingSize << " bytes, maximum size " << c.maxSize;
}

class FileLoggerSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileLoggerSize, StartsAfreshOnlyAboveTheLimit) {
    const SizeCase c = GetParam();
    TempFolder folder;
    const std::string old(c.existingSize, 'o');
    folder.write("sized.log", old);
    const std::string path = folder.file("sized.log");
    Held logger(c.maxSize == kDefaultSize ? C_ZOVLoggerCreateFileLoggerWithPath(path.c_str())
                                          : C_ZOVLoggerCreateFileLoggerWithPathAndSize(path.c_str(), c.maxSize));
    ASSERT_NE(logger.get(), nullptr);
    Held service(C_ZOVLoggingServiceCreateWithID("sized"));
    C_ZOVLoggingServiceAddLogger(service.get(), logger.get());
    C_ZOVLog(service.get(), "size", 4, nullptr, "new line");
    const std::string stored = folder.read("sized.log");
    const std::string kept = c.afresh ? "" : old;
    ASSERT_GE(stored.size(), kept.size());
    EXPECT_EQ(stored.substr(0, kept.size()), kept);
    EXPECT_EQ(bodies(stored.substr(kept.size())), (Lines{" size: new line\r\n"}));
}

std::string sizeCaseName(const ::testing::TestParamInfo<SizeCase>& info) {
    const SizeCase& c = info.param;
    const std::string size = c.maxSize == kDefaultSize ? "Default"
                             : c.maxSize < 0          ? "Minus" + std::to_string(-c.maxSize)
                                                      : std::to_string(c.maxSize);
    return "File" + std::to_string(c.existingSize) + "Max" + size;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLoggerSize,
                         ::testing::Values(SizeCase{5000, 100, true},            // 100 counts as 4096
                                           SizeCase{4096, 100, false},           // not above the limit
                                           SizeCase{4097, -2, true},             // negative: 4096 too
                                           SizeCase{5000, -1, false},            // no limit
                                           SizeCase{300000, -1, false},
                                           SizeCase{5000, 10000, false},
                                           SizeCase{10001, 10000, true},
                                           SizeCase{262145, kDefaultSize, true},  // 256 KiB by default
                                           SizeCase{262144, kDefaultSize, false}),
                         sizeCaseName);

TEST(FileLogger, PathsThatCannotBeLoggedToGiveNull) {
    TempFolder folder;
    folder.makeDirectory("a dir");
    const std::string dir = folder.file("a dir");
    zovtest::DebugCapture debug;
    EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPath(dir.c_str()), nullptr);
    EXPECT_EQ(debug.lines(), (Lines{": " + dir + ": not a regular file\r\n"}));

    debug.clear();
    EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPath(nullptr), nullptr);
    EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPath(""), nullptr);
    EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPathAndSize(folder.file("missing dir\\x.log").c_str(), -1), nullptr);
    EXPECT_EQ(debug.lines(), Lines{}) << "only a refused path writes a line";
}

// Writing through one name of a hard-linked file would change the file under
// its other names too: both names are refused and the file is left as it was.
TEST(FileLogger, AHardLinkedFileIsRefusedUnderEachOfItsNames) {
    TempFolder folder;
    const std::string original = folder.file("linked \xC3\xA4.log");
    const std::string link = folder.file("second name.log");
    const std::string content = std::string(5000, 'x') + "\r\n";  // above the floor: would start afresh
    folder.write("linked \xC3\xA4.log", content);
    ASSERT_TRUE(CreateHardLinkW(zovtest::widen(link).c_str(), zovtest::widen(original).c_str(), nullptr));
    zovtest::DebugCapture debug;
    for (const std::string& name : {link, original}) {
        debug.clear();
        EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPath(name.c_str()), nullptr) << name;
        EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithPathAndSize(name.c_str(), 100), nullptr) << name;
        EXPECT_EQ(debug.lines(), Lines(2, ": " + name + ": too many links\r\n")) << name;
    }
    EXPECT_EQ(folder.read("second name.log"), content);
    EXPECT_FALSE(isOpenSomewhere(link));

    // With the second name gone the file is an ordinary log file again.
    ASSERT_TRUE(DeleteFileW(zovtest::widen(link).c_str()));
    Held logger(C_ZOVLoggerCreateFileLoggerWithPathAndSize(original.c_str(), -1));
    EXPECT_NE(logger.get(), nullptr);
}

TEST(FileLogger, ANewFileIsCreatedWithAUtf8Name) {
    TempFolder folder;
    const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC log.txt";
    Held logger(C_ZOVLoggerCreateFileLoggerWithPathAndSize(folder.file(name).c_str(), -1));
    ASSERT_NE(logger.get(), nullptr);
    EXPECT_EQ(C_ZOVGetTypeID(logger.get()), ZOV_TYPE_FILE_LOGGER);
    EXPECT_TRUE(folder.exists(name));
}

TEST(FileLogger, AHostStreamIsWrittenAndStaysTheHosts) {
    TempFolder folder;
    const std::string path = folder.file("host stream.log");
    FILE* file = _wfopen(zovtest::widen(path).c_str(), L"w");
    ASSERT_NE(file, nullptr);
    fputs("host line\n", file);  // still in the stream's buffer: the logger flushes it first
    Held logger(C_ZOVLoggerCreateFileLoggerWithFile(file));
    ASSERT_NE(logger.get(), nullptr);
    EXPECT_EQ(folder.read("host stream.log"), "host line\r\n");
    {
        Held service(C_ZOVLoggingServiceCreateWithID("stream"));
        C_ZOVLoggingServiceAddLogger(service.get(), logger.get());
        C_ZOVLog(service.get(), "stream", 4, nullptr, "logged");
    }
    logger.reset();
    // The stream is still open and usable after the logger went.
    EXPECT_GE(fputs("host again\n", file), 0);
    EXPECT_EQ(fclose(file), 0);
    const Lines lines = zovtest::storedLines(folder.read("host stream.log"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "host line\r\n");
    EXPECT_EQ(zovtest::afterPrefix(lines[1]), " stream: logged\r\n");
    EXPECT_EQ(lines[2], "host again\r\n");
}

TEST(FileLogger, ANullStreamGivesALoggerThatWritesNothingAndAFailingFlushGivesNull) {
    Held silent(C_ZOVLoggerCreateFileLoggerWithFile(nullptr));
    ASSERT_NE(silent.get(), nullptr);
    Held service(C_ZOVLoggingServiceCreateWithID("silent"));
    C_ZOVLoggingServiceAddLogger(service.get(), silent.get());
    C_ZOVLog(service.get(), "silent", 1, nullptr, "goes nowhere");

    TempFolder folder;
    FILE* file = _wfopen(zovtest::widen(folder.file("broken.log")).c_str(), L"w");
    ASSERT_NE(file, nullptr);
    fputs("pending", file);
    _close(_fileno(file));  // the pending bytes can no longer be written
    EXPECT_EQ(C_ZOVLoggerCreateFileLoggerWithFile(file), nullptr);
}

}  // namespace
