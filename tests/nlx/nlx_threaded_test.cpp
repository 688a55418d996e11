// What the threaded service adds: its worker's lifecycle, which thread calls
// the database library, and a transaction shared by the host's threads.
#include <thread>

#include "nlx_fixture.h"

namespace {

using nlxtest::Database;
using nlxtest::NlxScenario;
using nlxtest::Strings;

TEST(NlxThreaded, WorkerLifecycleLinesInOrder) {
    NlxScenario sc(Database::Double, nlxtest::kThreaded);
    // Released right after creation: the shutdown waits for the worker to start.
    sc.service();
    sc.releaseService();
    // A new threaded service works as the first did.
    sc.marl().seed(false, "S", "k", "v");
    EXPECT_EQ(sc.value("k", "S"), "v");
    sc.releaseService();
    // The worker may start before create() writes its mode line, so that line
    // is only counted.
    EXPECT_EQ(sc.logged("NLXService: NLX Service in threaded mode"), 2u);
    size_t at = 0;
    for (int round = 0; round < 2; ++round) {
        for (const char* line : {"NLX thread: NLX thread started", "NLXService: shutdown requested",
                                 "NLX thread: NLX thread terminated"}) {
            size_t found = sc.logIndex(line, at);
            ASSERT_NE(found, std::string::npos) << line << " in round " << round;
            at = found + 1;
        }
    }
}

TEST(NlxThreaded, OperationsRunOnTheWorkerAndTheCacheProbeOnTheCaller) {
    NlxScenario sc(Database::Double, nlxtest::kThreaded);
    sc.marl().seed(false, "S", "k", "v");
    const DWORD self = GetCurrentThreadId();
    EXPECT_EQ(sc.value("k", "S"), "v");
    ASSERT_EQ(sc.marl().calls().size(), 3u);
    const DWORD worker = sc.marl().callThread(0);
    EXPECT_NE(worker, self);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sc.marl().callThread(i), worker);

    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceCacheNLXIsWritable(sc.service()), ZOV_OK);
    ASSERT_EQ(sc.marl().calls().size(), 8u) << "open and close, then the write and the removal";
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(sc.marl().callThread(i), self);

    sc.marl().clearCalls();
    EXPECT_EQ(sc.x().C_ZOVNLXServiceMasterNLXIsWritable(sc.service()), ZOV_OK);
    ASSERT_EQ(sc.marl().calls().size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(sc.marl().callThread(i), worker);
}

TEST(NlxThreaded, ATransactionBelongsToTheServiceNotToAThread) {
    NlxScenario sc(Database::Double, nlxtest::kThreaded);
    sc.marl().seed(false, "S", "k", "v");
    ZOVNLXServiceRef s = sc.service();
    std::thread([&] { EXPECT_EQ(sc.x().C_ZOVNLXServiceBeginTransaction(s), ZOV_OK); }).join();
    std::thread readers[4];
    for (auto& reader : readers) {
        reader = std::thread([&] {
            for (int i = 0; i < 20; ++i) EXPECT_EQ(sc.value("k", "S"), "v");
        });
    }
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(sc.marl().openSessions(), 1);
    std::thread([&] { EXPECT_EQ(sc.x().C_ZOVNLXServiceEndTransaction(s), ZOV_OK); }).join();
    EXPECT_EQ(sc.marl().callsOf("nlxOpenSessionNoCreate").size(), 1u);
    EXPECT_EQ(sc.marl().callsOf("nlxCloseSession"), Strings{"nlxCloseSession M1 = 0"});
}

}  // namespace
