// Many threads logging into one file logger at once: every line reaches the
// file whole, and each thread's lines in the order it wrote them.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "log_file.h"
#include "support/run_together.h"
#include "support/temp_folder.h"

namespace {

TEST(LoggingThreads, EightThreadsOfTenThousandLinesGiveWholeLines) {
    constexpr int kThreads = 8;
    constexpr int kLines = 10000;
    SetEnvironmentVariableA("ZOVLogLevel", nullptr);
    SetEnvironmentVariableA("ZOVLogFormat", nullptr);
    zovtest::TempFolder folder;
    zovtest::Held service(C_ZOVLoggingServiceCreateWithID(nullptr));
    {
        zovtest::Held logger(C_ZOVLoggerCreateFileLoggerWithPathAndSize(folder.file("threads.log").c_str(), -1));
        C_ZOVLoggingServiceAddLogger(service.get(), logger.get());
    }
    // A long, recognisable body, so that a torn line cannot pass for a whole one.
    const std::string filler(60, '=');
    zovtest::runTogether(kThreads, [&](int t) {
        for (int i = 0; i < kLines; ++i) {
            // Half through the held service, half through the default one by NULL.
            C_ZOVLog(i % 2 ? service.get() : nullptr, "worker", 4, "%d %d %s", "thread %d line %d %s", t, i,
                     filler.c_str());
        }
    });
    service.reset();  // closes the file

    const std::vector<std::string> lines = zovtest::storedLines(folder.read("threads.log"));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    int bad = 0;
    for (const std::string& line : lines) {
        const std::string body = zovtest::afterPrefix(line);
        int t = -1, i = -1, consumed = 0;
        const bool parsed = sscanf(body.c_str(), " worker: thread %d line %d %n", &t, &i, &consumed) == 2 &&
                            t >= 0 && t < kThreads && body.substr(consumed) == filler + "\r\n";
        if (!parsed || i != next[t]) {
            if (++bad <= 5) ADD_FAILURE() << "torn or out-of-order line: [" << line << "]";
            continue;
        }
        ++next[t];
    }
    EXPECT_EQ(bad, 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines) << "thread " << t;
}

// Log calls with no service while nobody holds the default one create and
// destroy it within the call, on whichever thread makes them; services of one
// identifier come and go on several threads at once.
TEST(LoggingThreads, ServicesComingAndGoingOnManyThreadsStayConsistent) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 10000;
    zovtest::TempFolder folder;
    const std::string path = folder.file("kept.log");
    std::vector<ZOVLoggingServiceRef> seen(kThreads);
    std::atomic<int> mismatches{0};
    zovtest::runTogether(kThreads, [&](int t) {
        for (int i = 0; i < kRounds; ++i) {
            C_ZOVLog(nullptr, "transient", 4, "%d", "round %d", i);
            const char* id = i % 2 ? "shared" : nullptr;
            zovtest::Held shared(C_ZOVLoggingServiceCreateWithID(id));
            // While it is held, its identifier names it.
            zovtest::Held again(C_ZOVLoggingServiceCreateWithID(id));
            if (again.get() != shared.get()) ++mismatches;
            C_ZOVLog(shared.get(), "shared", 4, nullptr, "held for a moment");
            C_ZOVLogAll("all", 4, nullptr, "group");
        }
        seen[t] = C_ZOVLoggingServiceCreateWithID("kept");
    });
    EXPECT_EQ(mismatches, 0);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
    // The registry still works: the kept service is the one of its identifier
    // and writes to its logger.
    {
        zovtest::Held logger(C_ZOVLoggerCreateFileLoggerWithPath(path.c_str()));
        C_ZOVLoggingServiceAddLogger(seen[0], logger.get());
    }
    zovtest::Held again(C_ZOVLoggingServiceCreateWithID("kept"));
    EXPECT_EQ(again.get(), seen[0]);
    C_ZOVLog(again.get(), "kept", 4, nullptr, "still here");
    for (ZOVLoggingServiceRef service : seen) C_ZOVRelease(service);
    EXPECT_EQ(zovtest::bodies(folder.read("kept.log")), std::vector<std::string>{" kept: still here\r\n"});
}

}  // namespace
