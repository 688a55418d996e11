// UTF-8 <-> UTF-16 at the boundary to the wide-character platform calls.
// Every result is a new heap string that the caller frees with free().
#pragma once
#include <cstdlib>
#include <memory>

// The UTF-16 form of a zero-terminated UTF-8 string; NULL for a NULL input or
// when memory runs out. A conversion that fails after the length was known
// gives the empty string, not NULL.
wchar_t* utf8ToWide(const char* text);

// The mirror of utf8ToWide.
char* wideToUtf8(const wchar_t* text);

// Owners for heap strings of the C runtime (the results above and the like).
struct ZOVFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using ZOVWideText = std::unique_ptr<wchar_t, ZOVFreeDeleter>;
using ZOVText = std::unique_ptr<char, ZOVFreeDeleter>;
