// Many threads logging into one file logger at once: every line reaches the
// file whole, and each thread's lines in the order it wrote them.
#include <gtest/gtest.h>
#include <zovservices.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "log_file.h"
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
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            for (int i = 0; i < kLines; ++i) {
                // Half through the held service, half through the default one by NULL.
                C_ZOVLog(i % 2 ? service.get() : nullptr, "worker", 4, "%d %d %s", "thread %d line %d %s", t, i,
                         filler.c_str());
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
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

}  // namespace
