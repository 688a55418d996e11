// Where the two stores live, and the few file-system calls the library makes
// itself (the engine does the rest). Paths are UTF-16 at the OS, UTF-8 for
// the engine.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace marl {

enum class StoreKind { Master, Cache };

// Full path of the store's file: the folder named by QUENZA_MARL_MASTER_DIR or
// QUENZA_MARL_CACHE_DIR when set and not empty, else the default folder below
// the common (master) or the user's local (cache) application data folder.
// With `create` (an open that creates the store) the platform makes that
// special folder when it is missing. Empty when no folder can be determined.
std::wstring storeFilePath(StoreKind kind, bool create);

bool fileExists(const std::wstring& path);

// True for a file that carries the read-only attribute.
bool fileIsReadOnly(const std::wstring& path);

// Creates the folders above filePath that are missing; a raw result.
int32_t makeParentFolders(const std::wstring& filePath);

// QUENZA_MARL_BUSY_TIMEOUT_MS, or the default of 10 s.
int busyTimeoutMs();

std::string toUtf8(const std::wstring& wide);

}  // namespace marl
