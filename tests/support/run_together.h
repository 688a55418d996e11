// Runs `body(i)` on `count` new threads that all start at once (each waits
// until every thread is up), and joins them: the way to make first-use races
// and lock contention actually happen in a test.
#pragma once
#include <atomic>
#include <thread>
#include <vector>

namespace zovtest {

template <class Body>
void runTogether(int count, Body body) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < count) std::this_thread::yield();
            body(i);
        });
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace zovtest
