#include "runtime/utf8.h"

#include <windows.h>

wchar_t* utf8ToWide(const char* text) {
    if (!text) return nullptr;
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units < 1) return nullptr;
    auto* wide = static_cast<wchar_t*>(std::calloc(static_cast<size_t>(units), sizeof(wchar_t)));
    if (!wide) return nullptr;
    // A failure here leaves the zeroed buffer: the empty string.
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, units);
    return wide;
}

char* wideToUtf8(const wchar_t* text) {
    if (!text) return nullptr;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes < 1) return nullptr;
    auto* narrow = static_cast<char*>(std::calloc(static_cast<size_t>(bytes), 1));
    if (!narrow) return nullptr;
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, bytes, nullptr, nullptr);
    return narrow;
}
