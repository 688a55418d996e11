// The platform's special folders, the maker's folder under them, and the
// location of the services library's own file. Every result goes into a
// caller's buffer of zovPathBufferSize bytes (files.h), in UTF-8.
#pragma once
#include <cstdint>

#include "runtime/files.h"

// Special-folder kinds. 3 is the same as 1; 2 and every value not listed
// give the common program files (x86), falling back to 1 once when that
// folder cannot be had.
namespace zov_folder_kind {
constexpr uint32_t commonProgramFiles = 1;
constexpr uint32_t commonProgramFilesX86 = 2;
constexpr uint32_t commonProgramFilesToo = 3;
constexpr uint32_t commonAppData = 255;
}  // namespace zov_folder_kind

// The maker's folder under a special folder.
constexpr char zovMakerFolderName[] = "Quenza";

// How a folder is asked of the platform: a CSIDL value (creation flag
// included) into a buffer of 260 UTF-16 units; answers an HRESULT. The real
// one is SHGetFolderPathW for the current user and the current path; tests
// pass their own.
using ZOVFolderQuery = long (*)(int csidl, wchar_t* path);
long shellFolderQuery(int csidl, wchar_t* path);

// The folder of the kind (the platform creates it when missing), copied into
// out with the rest of out zeroed; out or NULL.
char* specialFolderPath(char* out, uint32_t kind, ZOVFolderQuery query = shellFolderQuery);

// specialFolderPath, then the folder is made when it does not exist; out or NULL.
char* ensureSpecialFolder(char* out, uint32_t kind, ZOVFolderQuery query = shellFolderQuery);

// The special folder, "\" and "Quenza"; that folder is made (one level) when
// missing. out, or NULL when any step fails.
char* companyFolderPath(char* out, uint32_t kind, ZOVFolderQuery query = shellFolderQuery);

// The full path of the module that holds this code (zovservices.dll inside
// the library, never the host's executable); out or NULL.
char* modulePath(char* out);

// The folder of modulePath, without a trailing backslash; out or NULL.
// Safe on any thread (it does not use directoryName's static buffer).
char* moduleDirectory(char* out);
