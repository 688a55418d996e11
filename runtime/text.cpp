#include "runtime/text.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "runtime/utf8.h"

#define STRSAFE_NO_DEPRECATE
#include <strsafe.h>

namespace {

// The largest count the safe-string functions accept.
constexpr size_t kSafeStringMax = 2147483647;

}  // namespace

char* copyStringPadded(char* dst, size_t dstSize, const char* src, size_t count) {
    if (!dst || dstSize == 0) return nullptr;
    if (!src) {
        dst[0] = '\0';
        return nullptr;
    }
    size_t length = strnlen(src, count);
    if (length >= dstSize) {
        dst[0] = '\0';
        return nullptr;
    }
    // The size was checked above, so the runtime's checked copy never meets
    // its invalid-parameter handler.
    strncpy_s(dst, dstSize, src, length);
    if (count > length) {
        size_t end = count < dstSize ? count : dstSize;
        std::memset(dst + length, 0, end - length);
    }
    return dst;
}

char* appendString(char* dst, size_t dstSize, const char* src, size_t count) {
    if (!dst || dstSize == 0) return nullptr;
    size_t have = strnlen(dst, dstSize);
    if (have == dstSize || !src) {
        dst[0] = '\0';
        return nullptr;
    }
    size_t add = strnlen(src, count);
    if (add >= dstSize - have) {
        dst[0] = '\0';
        return nullptr;
    }
    strncat_s(dst, dstSize, src, add);
    return dst;
}

int formatStringv(char* dst, size_t size, const char* format, va_list args) {
    if (!dst || size == 0) return -1;
    if (!format) {
        dst[0] = '\0';
        return -1;
    }
    return _vsnprintf_s(dst, size, _TRUNCATE, format, args);
}

int formatString(char* dst, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int written = formatStringv(dst, size, format, args);
    va_end(args);
    return written;
}

char* safeStringCopy(char* dst, size_t dstSize, const char* src) {
    if (!dst || dstSize == 0 || dstSize > kSafeStringMax) return dst;
    StringCchCopyA(dst, dstSize, src ? src : "");
    return dst;
}

char* safeStringCat(char* dst, size_t dstSize, const char* src) {
    if (!dst || !src || dstSize == 0 || dstSize > kSafeStringMax) return dst;
    StringCchCatA(dst, dstSize, src);
    return dst;
}

char* duplicateString(const char* text) { return text ? _strdup(text) : nullptr; }

// --- Path parts --------------------------------------------------------------

namespace {

enum class PathPart { directory, base };

// Splits with buffers as long as the path itself, so that no part of any
// length is refused or cut by the splitter.
char* pathPartInto(const char* path, PathPart part, char* out, size_t outSize) {
    if (!out || outSize == 0) return nullptr;
    if (!path || !*path) return copyStringPadded(out, outSize, ".", 1);
    out[0] = '\0';
    ZOVWideText wide(utf8ToWide(path));
    if (!wide) return nullptr;
    size_t units = std::wcslen(wide.get()) + 1;
    if (units < _MAX_DRIVE) units = _MAX_DRIVE;
    ZOVWideText buffers(static_cast<wchar_t*>(std::calloc(units * 6, sizeof(wchar_t))));
    if (!buffers) return nullptr;
    wchar_t* drive = buffers.get();
    wchar_t* dir = drive + units;
    wchar_t* name = dir + units;
    wchar_t* ext = name + units;
    wchar_t* joined = ext + units;  // 2 * units
    if (_wsplitpath_s(wide.get(), drive, units, dir, units, name, units, ext, units) != 0) return nullptr;
    const wchar_t* first = part == PathPart::directory ? drive : name;
    const wchar_t* second = part == PathPart::directory ? dir : ext;
    size_t firstLength = std::wcslen(first);
    size_t secondLength = std::wcslen(second);
    std::wmemcpy(joined, first, firstLength);
    std::wmemcpy(joined + firstLength, second, secondLength);
    size_t length = firstLength + secondLength;
    if (part == PathPart::directory && length > 0 && joined[length - 1] == L'\\') --length;
    joined[length] = L'\0';
    ZOVText narrow(wideToUtf8(joined));
    if (!narrow) return nullptr;
    return copyStringPadded(out, outSize, narrow.get(), std::strlen(narrow.get()));
}

// One result buffer per function, shared by every caller in the process.
char baseNameResult[zovPathPartSize];
char directoryNameResult[zovPathPartSize];

}  // namespace

char* baseNameInto(const char* path, char* out, size_t outSize) {
    return pathPartInto(path, PathPart::base, out, outSize);
}

char* directoryNameInto(const char* path, char* out, size_t outSize) {
    return pathPartInto(path, PathPart::directory, out, outSize);
}

const char* baseName(const char* path) {
    baseNameInto(path, baseNameResult, sizeof baseNameResult);
    return baseNameResult;
}

const char* directoryName(const char* path) {
    directoryNameInto(path, directoryNameResult, sizeof directoryNameResult);
    return directoryNameResult;
}

// --- Characters and tokens ---------------------------------------------------

namespace {
bool inRange(char c, char low, char high) {
    auto s = static_cast<signed char>(c);
    return s >= low && s <= high;
}
}  // namespace

bool isLowerAscii(char c) { return inRange(c, 'a', 'z'); }
bool isUpperAscii(char c) { return inRange(c, 'A', 'Z'); }
bool isAlphaAscii(char c) { return isLowerAscii(c) || isUpperAscii(c); }
bool isDigitAscii(char c) { return inRange(c, '0', '9'); }
bool isAlnumAscii(char c) { return isAlphaAscii(c) || isDigitAscii(c); }

const char* findFirstOf(const char* text, const char* set) {
    if (!text || !set) return nullptr;
    for (; *text; ++text) {
        if (std::strchr(set, *text)) return text;
    }
    return nullptr;
}

char* findFirstOf(char* text, const char* set) {
    return const_cast<char*>(findFirstOf(static_cast<const char*>(text), set));
}

char* nextToken(char** cursor, const char* delimiters) {
    if (!cursor || !*cursor) return nullptr;
    char* token = *cursor;
    char* delimiter = findFirstOf(token, delimiters);
    if (delimiter) {
        *delimiter = '\0';
        *cursor = delimiter + 1;
    } else {
        *cursor = nullptr;
    }
    return token;
}
