#include "workflows/ui_switch_platform.h"

#include <windows.h>

#include <ctime>

#include "runtime/text.h"
#include "runtime/utf8.h"

int64_t currentUnixTime() { return static_cast<int64_t>(_time64(nullptr)); }

void executablePathUtf8(char* out, size_t outSize) {
    wchar_t wide[MAX_PATH] = {};
    const DWORD units = GetModuleFileNameW(nullptr, wide, MAX_PATH);
    if (units == 0) wide[0] = L'\0';
    // A name cut at MAX_PATH units is not terminated on every system.
    wide[MAX_PATH - 1] = L'\0';
    ZOVText utf8(wideToUtf8(wide));
    safeStringCopy(out, outSize, utf8.get());
}
