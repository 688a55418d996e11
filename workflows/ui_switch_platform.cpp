#include "workflows/ui_switch_platform.h"

#include <windows.h>

#include <ctime>
#include <vector>

#include "runtime/utf8.h"

int64_t currentUnixTime() { return static_cast<int64_t>(_time64(nullptr)); }

std::string executablePathUtf8() {
    // The platform's longest path is 32767 units; a buffer twice that size
    // that still comes back full holds no name at all.
    constexpr DWORD largestBuffer = 65536;
    std::vector<wchar_t> wide;
    for (DWORD size = MAX_PATH; size <= largestBuffer; size *= 2) {
        wide.assign(size, L'\0');
        const DWORD units = GetModuleFileNameW(nullptr, wide.data(), size);
        if (units == 0) return {};
        // A name that fills the buffer was cut (and is not terminated on
        // every system): ask again with more room.
        if (units < size) {
            ZOVText utf8(wideToUtf8(wide.data()));
            return utf8 ? std::string(utf8.get()) : std::string();
        }
    }
    return {};
}
