#include "runtime/loader/dynamic_library.h"

#include "runtime/utf8.h"

namespace {
constexpr DWORD kDirectoryUnits = 1024;
}

HMODULE openLibraryFile(const char* utf8Path) {
    ZOVWideText wide(utf8ToWide(utf8Path));
    if (!wide) return nullptr;
    return LoadLibraryW(wide.get());
}

bool closeLibraryFile(HMODULE module) { return FreeLibrary(module) != 0; }

void (*libraryFunction(HMODULE module, const char* name))() {
    // FARPROC and the generic function pointer differ only in their result
    // type; the caller casts to the function's real type.
    return reinterpret_cast<void (*)()>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool currentDirectoryUtf8(std::string& directory) {
    wchar_t buffer[kDirectoryUnits] = {};
    DWORD length = GetCurrentDirectoryW(kDirectoryUnits, buffer);
    if (length == 0 || length >= kDirectoryUnits) return false;
    ZOVText utf8(wideToUtf8(buffer));
    if (!utf8) return false;
    directory = utf8.get();
    return true;
}
