// What every benchmark needs: a steady clock, the median of its samples and
// UTF-8 paths for the narrow interfaces it drives.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zovbench {

// Microseconds on the performance counter.
inline double nowMicroseconds() {
    static const double microsecondsPerTick = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return 1e6 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * microsecondsPerTick;
}

// The middle sample (the upper one of an even count); 0 without samples.
inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// name in the platform's temporary folder.
inline std::wstring tempPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    return folder + name;
}

inline std::string utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace zovbench
