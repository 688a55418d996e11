#include "runtime/timer.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace {
// Written by startTimer and read by elapsedMilliseconds on any thread.
std::atomic<int64_t> timerOrigin{0};
}  // namespace

void startTimer() {
    LARGE_INTEGER now;
    if (QueryPerformanceCounter(&now)) timerOrigin.store(now.QuadPart, std::memory_order_relaxed);
}

float elapsedMilliseconds() {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    if (!QueryPerformanceCounter(&now) || !QueryPerformanceFrequency(&frequency)) return 0.0f;
    auto hz = static_cast<float>(frequency.QuadPart);
    if (hz == 0.0f) return 0.0f;
    int64_t ticks = now.QuadPart - timerOrigin.load(std::memory_order_relaxed);
    return static_cast<float>(ticks) * 1000.0f / hz;
}
