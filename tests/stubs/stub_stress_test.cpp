// Host threads calling stubs and creating services while another thread
// tears the loader down and builds it again: no crash, no deadlock, and every
// call answers as it should. It runs until every thread has done its share,
// however long a loaded machine takes; a thread is stuck only after a long
// stall.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "runtime/loader/client_stubs.h"
#include "runtime/loader/service_loader.h"
#include "runtime/service.h"
#include "runtime/type_id.h"
#include "support/library_copy.h"
#include "support/progress.h"
#include "support/temp_folder.h"

namespace {

class PlainService : public _ZOVService {
public:
    uint32_t getTypeID() const override { return zovTypeID("Test"); }
};

struct Tally {
    std::atomic<long> calls{0};
    std::atomic<long> wrong{0};
    void expect(bool good) {
        ++calls;
        if (!good) ++wrong;
    }
};

TEST(ClientStubsStress, StubsAndServicesWhileTheLoaderIsTornDownAndRebuilt) {
    // As in every host: the library's own file is loaded while its code runs,
    // so a teardown's close of it does not unload it under a running call.
    zovtest::LoadedLibrary library(zovtest::exeDirectory() + "\\zovservices.dll");
    constexpr int kHostThreads = 8;
    constexpr long kRoundsPerHost = 5000, kTeardowns = 5000;
    Tally tally;
    // Rounds of each host thread, and last the teardowns.
    std::array<std::atomic<long>, kHostThreads + 1> rounds{};
    std::atomic<long>& teardowns = rounds[kHostThreads];
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kHostThreads; ++t) {
        threads.emplace_back([&, t] {
            for (long i = 0; !stop; i = ++rounds[t]) {
                tally.expect(ZOVGetTypeID(nullptr) == 0xFFFFFFFFu);
                ZOVStringListRef list = ZOVStringListCreate();
                tally.expect(list != nullptr);
                ZOVStringListAddString(list, "entry");
                tally.expect(ZOVStringListCount(list) == 1);
                tally.expect(ZOVGetTypeID(list) == ZOV_TYPE_STRING_LIST);
                ZOVRelease(list);
                auto* service = new PlainService();
                tally.expect(service->getTypeID() == zovTypeID("Test"));
                service->release();
                if ((i + t) % 16 == 0) {
                    tally.expect(ServiceLoader::withInstance([](ServiceLoader& loader) {
                        return loader.addLibrary("zovservices.dll", "") &&
                               loader.getSymbol("zovservices.dll", "C_ZOVRetain") != nullptr;
                    }));
                }
            }
            ++finished;
        });
    }
    threads.emplace_back([&] {
        while (!stop) {
            ServiceLoader::destroyInstance();
            ++teardowns;
            ServiceLoader::instance();
            std::this_thread::yield();
        }
        ++finished;
    });

    std::vector<const std::atomic<long>*> counters;
    for (const auto& counter : rounds) counters.push_back(&counter);
    const zovtest::Progress progress = zovtest::watchProgress(
        [&] {
            for (int t = 0; t < kHostThreads; ++t) {
                if (rounds[t] < kRoundsPerHost) return false;
            }
            return teardowns >= kTeardowns;
        },
        counters);
    stop = true;
    if (progress != zovtest::Progress::Reached) {
        ADD_FAILURE() << "the run " << zovtest::progressText(progress) << " after " << teardowns << " teardowns";
        std::fflush(stdout);
        std::_Exit(1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (finished < kHostThreads + 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (finished < kHostThreads + 1) {
        ADD_FAILURE() << "deadlock: " << (kHostThreads + 1 - finished) << " threads did not finish";
        std::fflush(stdout);
        std::_Exit(1);
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(tally.wrong, 0) << "of " << tally.calls << " calls";
    ServiceLoader::destroyInstance();
}

}  // namespace
