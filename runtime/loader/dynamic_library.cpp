#include "runtime/loader/dynamic_library.h"

#include "runtime/utf8.h"

HMODULE openLibraryFile(const char* utf8Path) {
    ZOVWideText wide(utf8ToWide(utf8Path));
    if (!wide) return nullptr;
    return LoadLibraryExW(wide.get(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool closeLibraryFile(HMODULE module) { return FreeLibrary(module) != 0; }

void (*libraryFunction(HMODULE module, const char* name))() {
    // FARPROC and the generic function pointer differ only in their result
    // type; the caller casts to the function's real type.
    return reinterpret_cast<void (*)()>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
