#include "runtime/folders.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

#include "runtime/text.h"
#include "runtime/utf8.h"

// The image base of the module this code is linked into (the linker's symbol).
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

int csidlOfKind(uint32_t kind) {
    switch (kind) {
        case zov_folder_kind::commonProgramFiles:
        case zov_folder_kind::commonProgramFilesToo:
            return CSIDL_PROGRAM_FILES_COMMON;
        case zov_folder_kind::commonAppData:
            return CSIDL_COMMON_APPDATA;
        default:
            return CSIDL_PROGRAM_FILES_COMMONX86;
    }
}

}  // namespace

long shellFolderQuery(int csidl, wchar_t* path) {
    return SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
}

char* specialFolderPath(char* out, uint32_t kind, ZOVFolderQuery query) {
    if (!out || !query) return nullptr;
    int csidl = csidlOfKind(kind);
    wchar_t wide[zovPathBufferSize] = {};
    if (FAILED(query(csidl | CSIDL_FLAG_CREATE, wide))) {
        // Systems without an x86 program-files folder answer the common one.
        if (csidl != CSIDL_PROGRAM_FILES_COMMONX86) return nullptr;
        return specialFolderPath(out, zov_folder_kind::commonProgramFiles, query);
    }
    ZOVText narrow(wideToUtf8(wide));
    if (!narrow) return nullptr;
    return copyStringPadded(out, zovPathBufferSize, narrow.get(), zovPathBufferSize);
}

char* ensureSpecialFolder(char* out, uint32_t kind, ZOVFolderQuery query) {
    if (!specialFolderPath(out, kind, query)) return nullptr;
    if (!pathExists(out) && makeDirectoryUtf8(out) != 0) return nullptr;
    return out;
}

char* companyFolderPath(char* out, uint32_t kind, ZOVFolderQuery query) {
    if (!specialFolderPath(out, kind, query)) return nullptr;
    if (!appendString(out, zovPathBufferSize, "\\", 1)) return nullptr;
    if (!appendString(out, zovPathBufferSize, zovMakerFolderName, sizeof zovMakerFolderName - 1)) return nullptr;
    if (pathExists(out)) return out;
    return makeDirectoryUtf8(out) == 0 ? out : nullptr;
}

char* modulePath(char* out) {
    if (!out) return nullptr;
    wchar_t wide[zovPathBufferSize] = {};
    DWORD units = GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), wide, zovPathBufferSize);
    // A result that fills the buffer was cut.
    if (units == 0 || units >= zovPathBufferSize) return nullptr;
    ZOVText narrow(wideToUtf8(wide));
    if (!narrow) return nullptr;
    return realPathUtf8(narrow.get(), out);
}

char* moduleDirectory(char* out) {
    if (!modulePath(out)) return nullptr;
    char directory[zovPathBufferSize];
    if (!directoryNameInto(out, directory, sizeof directory)) return nullptr;
    return copyStringPadded(out, zovPathBufferSize, directory, std::strlen(directory));
}
