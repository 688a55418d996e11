// Watching threads that should get on. A stress test runs until its counts are
// reached and calls a thread stuck only when its counter stands still for a
// long while: a loaded machine may hold a sound thread up for seconds.
#pragma once
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace zovtest {

enum class Progress { Reached, Stalled, TooSlow };

// Polls until done() holds. Stalled once one of `counters` has not moved for
// `stall`; TooSlow when they keep moving but `deadline` passes first.
template <class Done>
Progress watchProgress(Done done, const std::vector<const std::atomic<long>*>& counters,
                       std::chrono::seconds stall = std::chrono::seconds(30),
                       std::chrono::seconds deadline = std::chrono::seconds(240)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::vector<long> last(counters.size(), -1);
    std::vector<Clock::time_point> moved(counters.size(), start);
    while (!done()) {
        const Clock::time_point now = Clock::now();
        for (size_t i = 0; i < counters.size(); ++i) {
            const long value = counters[i]->load();
            if (value != last[i]) {
                last[i] = value;
                moved[i] = now;
            } else if (now - moved[i] >= stall) {
                return Progress::Stalled;
            }
        }
        if (now - start >= deadline) return Progress::TooSlow;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Progress::Reached;
}

inline const char* progressText(Progress progress) {
    switch (progress) {
    case Progress::Reached: return "reached its counts";
    case Progress::Stalled: return "stalled";
    case Progress::TooSlow: return "was too slow";
    }
    return "?";
}

}  // namespace zovtest
