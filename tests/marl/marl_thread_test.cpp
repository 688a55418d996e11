// Sessions under several threads, and the pool under many short sessions.
#include <atomic>
#include <thread>
#include <vector>

#include "marl_fixture.h"

namespace marltest {
namespace {

class MarlThreadTest : public MarlTest {};

TEST_F(MarlThreadTest, OneSessionSharedByManyThreads) {
    NLXSession s = open();
    constexpr int kThreads = 8, kKeys = 150;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                char* value = nullptr;
                char** keys = nullptr;
                if (api().set(s, "Shared", key.c_str(), key.c_str()) != MARL_OK) ++failures;
                if (api().getDomainData(s, 1, "Shared", key.c_str(), &value) != MARL_OK || key != value) ++failures;
                if (api().getDomainDataKeys(s, 1, "Shared", &keys) != MARL_OK || !keys[0]) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(api().keys(s, "Shared").size(), size_t(kThreads * kKeys));
    close(s);
}

// Two sessions at once hold two connections: what one commits, the other's
// next read sees, though it answered the same key just before.
TEST_F(MarlThreadTest, ACommitOnOneConnectionShowsInTheOthersNextRead) {
    NLXSession reader = open();
    NLXSession writer = open();
    EXPECT_EQ(api().value(reader, "Pair", "Key"), "<rc 8>");
    EXPECT_EQ(api().value(reader, "Pair", "Key"), "<rc 8>");
    ASSERT_EQ(api().set(writer, "Pair", "Key", "one"), MARL_OK);
    EXPECT_EQ(api().value(reader, "Pair", "Key"), "one");
    ASSERT_EQ(api().set(writer, "Pair", "Key", "two"), MARL_OK);
    EXPECT_EQ(api().value(reader, "Pair", "Key"), "two");
    ASSERT_EQ(api().remove(writer, "Pair", "Key"), MARL_OK);
    EXPECT_EQ(api().value(reader, "Pair", "Key"), "<rc 8>");
    close(writer);
    close(reader);
}

TEST_F(MarlThreadTest, ThreadsWithSessionsOfTheirOwnOnBothStores) {
    constexpr int kThreads = 8, kRounds = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                NLXSession s = nullptr;
                int32_t opened = (t % 2) ? api().openCacheSession(&s) : api().openSession(&s);
                if (opened != MARL_OK) {
                    ++failures;
                    continue;
                }
                std::string key = std::to_string(t) + "/" + std::to_string(i);
                if (api().set(s, "Own", key.c_str(), "v") != MARL_OK) ++failures;
                if (api().value(s, "Own", key.c_str()) != "v") ++failures;
                if (api().closeSession(s) != MARL_OK) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    NLXSession master = open(), cache = openCache();
    EXPECT_EQ(api().keys(master, "Own").size() + api().keys(cache, "Own").size(), size_t(kThreads * kRounds));
    close(master);
    close(cache);
}

// The close lands while every reader is still calling: each has had the value
// before the close starts, and each goes on until it has made a run of calls
// that began after the close returned. From then on the handle answers 9 to
// every call of every thread. Only a reader's own first value is looked at,
// and only before the close can start: nothing here relies on a value staying
// valid once another call has been made.
TEST_F(MarlThreadTest, ClosingASessionThatOtherThreadsAreUsing) {
    NLXSession s = open();
    ASSERT_EQ(api().set(s, "S", "k", "v"), MARL_OK);
    constexpr int kReaders = 4, kCallsAfterClose = 50;
    std::atomic<int> haveRead{0};
    std::atomic<bool> closed{false};  // set once closeSession has returned
    std::atomic<int> badFirstReads{0}, successesAfterClose{0}, otherAnswers{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t) {
        readers.emplace_back([&] {
            char* value = nullptr;
            if (api().getDomainData(s, 1, "S", "k", &value) != MARL_OK || std::string(value) != "v") ++badFirstReads;
            ++haveRead;
            bool invalidSeen = false;
            for (int after = 0; after < kCallsAfterClose;) {
                const bool startedAfterClose = closed.load();
                int32_t rc = api().getDomainData(s, 1, "S", "k", &value);
                if (startedAfterClose) ++after;
                if (rc == MARL_ERR_INVALID_SESSION) {
                    invalidSeen = true;
                } else if (rc == MARL_OK) {
                    // Racing the close a read may still succeed, but not once
                    // the close has returned or this thread has been told 9.
                    if (startedAfterClose || invalidSeen) ++successesAfterClose;
                } else {
                    ++otherAnswers;
                }
            }
        });
    }
    while (haveRead < kReaders) std::this_thread::yield();
    EXPECT_EQ(api().closeSession(s), MARL_OK);
    closed = true;
    char* value = nullptr;
    EXPECT_EQ(api().getDomainData(s, 1, "S", "k", &value), MARL_ERR_INVALID_SESSION);
    EXPECT_EQ(api().closeSession(s), MARL_ERR_INVALID_SESSION);
    for (auto& t : readers) t.join();
    EXPECT_EQ(badFirstReads.load(), 0);
    EXPECT_EQ(successesAfterClose.load(), 0);
    EXPECT_EQ(otherAnswers.load(), 0);
}

// Under Wine a file opened and closed over and over while another handle keeps
// it open leaks a server descriptor each time, and opens fail after about
// 20,000; pooled sessions do not open the file again.
TEST_F(MarlThreadTest, ManyShortSessionsWhileAnotherIsOpen) {
    NLXSession keeper = open();
    ASSERT_EQ(api().set(keeper, "S", "k", "v"), MARL_OK);
    int failures = 0;
    for (int i = 0; i < 25000; ++i) {
        NLXSession s = nullptr;
        char* value = nullptr;
        if (api().openSessionNoCreate(&s) != MARL_OK || api().getDomainData(s, 1, "S", "k", &value) != MARL_OK ||
            api().closeSession(s) != MARL_OK) {
            if (++failures == 1) ADD_FAILURE() << "first failure at cycle " << i;
        }
    }
    EXPECT_EQ(failures, 0);
    close(keeper);
}

}  // namespace
}  // namespace marltest
