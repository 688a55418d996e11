// The NLX exports used as hosts use them, on the real database library in both
// modes: writability probes that overlap across threads and processes, and a
// transaction kept open while several threads read large values through it.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "nlx_fixture.h"
#include "support/process.h"
#include "support/run_together.h"

namespace {

using nlxtest::Database;
using nlxtest::NlxScenario;
using nlxtest::Strings;

// Both probes, `rounds` times each, on an existing service; the number of
// answers other than 0.
int probeFailures(const zovtest::ExportTable& x, ZOVNLXServiceRef service, int rounds) {
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        failures += x.C_ZOVNLXServiceCacheNLXIsWritable(service) != ZOV_OK;
        failures += x.C_ZOVNLXServiceMasterNLXIsWritable(service) != ZOV_OK;
    }
    return failures;
}

// Bytes of private memory the process has committed.
size_t committedBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    return total;
}

class NlxHostUse : public testing::TestWithParam<uint8_t> {
protected:
    NlxHostUse() : sc(Database::Real, GetParam()) {}
    void SetUp() override { ASSERT_EQ(sc.x().C_ZOVNLXServiceCheckDatabase(sc.service(), 0), ZOV_OK); }
    // Nothing of the probes is left in either store.
    void expectNoProbeKey() {
        for (bool cache : {false, true}) {
            EXPECT_EQ(sc.value("__NLX_TK", "__NLX_SD", cache), "<status 7>") << (cache ? "cache" : "master");
        }
    }
    NlxScenario sc;
};
NLX_BOTH_MODES(NlxHostUse);

TEST_P(NlxHostUse, OverlappingProbesOnThreadsAllFindTheStoresWritable) {
    std::atomic<int> failures{0};
    zovtest::runTogether(6, [&](int) { failures += probeFailures(sc.x(), sc.service(), 40); });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sc.logged("Failed to remove key"), 0u);
    expectNoProbeKey();
}

// Child: <zovservices.dll of the parent's scenario>|<start event>|<rounds>.
// Probes both stores, starting when the parent says so; fails on any answer
// but 0. The stores are the parent's: their folders come in the environment.
TEST(NlxHostUseChild, DISABLED_Prober) {
    Strings args = zovtest::split(zovtest::childArgument(), '|');
    ASSERT_EQ(args.size(), 3u);
    zovtest::LoadedLibrary library(args[0]);
    zovtest::ExportTable x(library);
    ZOVNLXServiceRef service = x.C_ZOVNLXServiceCreate();
    ASSERT_NE(service, nullptr);
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, zovtest::widen(args[1]).c_str());
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(WaitForSingleObject(start, 120000), WAIT_OBJECT_0);
    CloseHandle(start);
    EXPECT_EQ(probeFailures(x, service, std::stoi(args[2])), 0);
    x.C_ZOVRelease(service);
}

TEST_P(NlxHostUse, OverlappingProbesOfSeveralProcessesAllFindTheStoresWritable) {
    const std::string eventName = "zov probe start " + std::to_string(GetCurrentProcessId());
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, zovtest::widen(eventName).c_str());
    ASSERT_NE(start, nullptr);
    const std::string argument = sc.folder().file("zovservices.dll") + "|" + eventName + "|40";
    std::vector<std::unique_ptr<zovtest::ChildProcess>> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(std::make_unique<zovtest::ChildProcess>("NlxHostUseChild.DISABLED_Prober", argument));
    }
    // Every child waits on the event; the parent probes beside them.
    SetEvent(start);
    EXPECT_EQ(probeFailures(sc.x(), sc.service(), 40), 0);
    for (auto& child : children) EXPECT_EQ(child->wait(), 0);
    CloseHandle(start);
    expectNoProbeKey();
}

TEST_P(NlxHostUse, ALongTransactionKeepsNoValueItHasAlreadyHandedOut) {
    constexpr int kThreads = 4;
    constexpr int kReadsEach = 75;
    constexpr size_t kValueSize = 1 << 20;
    // A value of its own for each thread, so that a thread given another
    // thread's value, or one freed under it, reads wrong bytes.
    auto valueOf = [&](int thread) {
        std::string value(kValueSize, char('a' + thread));
        for (size_t at = 0; at < kValueSize; at += 4096) value[at] = char('0' + (at / 4096 + thread) % 10);
        return value;
    };
    for (int t = 0; t < kThreads; ++t) {
        for (bool cache : {false, true}) ASSERT_EQ(sc.set(valueOf(t), "big" + std::to_string(t), "Large", cache), ZOV_OK);
    }
    const auto& x = sc.x();
    ZOVNLXServiceRef s = sc.service();
    ASSERT_EQ(x.C_ZOVNLXServiceBeginTransaction(s), ZOV_OK);

    std::vector<std::string> expected;
    std::vector<std::vector<char>> buffers;
    for (int t = 0; t < kThreads; ++t) {
        expected.push_back(valueOf(t));
        buffers.emplace_back(kValueSize + 1);
    }
    std::atomic<int> wrong{0};
    auto readAll = [&](int reads) {
        zovtest::runTogether(kThreads, [&](int t) {
            const std::string key = "big" + std::to_string(t);
            for (int i = 0; i < reads; ++i) {
                const bool cache = i % 2 == 1;
                std::vector<char>& buffer = buffers[t];
                ZOVStatus status = x.C_ZOVNLXServiceValueForKeyInSubDomain(s, buffer.data(), buffer.size(),
                                                                           key.c_str(), "Large", cache);
                if (status != ZOV_OK || std::memcmp(buffer.data(), expected[t].data(), kValueSize) != 0 ||
                    buffer[kValueSize] != '\0') {
                    ++wrong;
                }
            }
        });
    };
    // A first round brings in what the process keeps anyway: the pooled
    // connections' page caches, a value per thread and store, and the heap
    // that as many reads in flight at once take.
    readAll(kReadsEach);
    const size_t before = committedBytes();
    readAll(kReadsEach);
    const size_t after = committedBytes();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_LT(after, before + 4 * kValueSize) << "grew by " << (after - before) / kValueSize << " MB in "
                                              << kThreads * kReadsEach << " reads of 1 MB";
    EXPECT_EQ(x.C_ZOVNLXServiceEndTransaction(s), ZOV_OK);
}

}  // namespace
