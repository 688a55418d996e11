#include "store_location.h"

#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "quenza_marl.h"
#include "win_sync.h"

namespace marl {
namespace {

constexpr int kDefaultBusyTimeoutMs = 10000;

// The variable's value, or empty when unset.
std::wstring environment(const wchar_t* name) {
    wchar_t small[512];
    DWORD n = GetEnvironmentVariableW(name, small, 512);
    if (n == 0) return {};
    if (n < 512) return std::wstring(small, n);
    std::vector<wchar_t> big(n);
    n = GetEnvironmentVariableW(name, big.data(), (DWORD)big.size());
    return n < big.size() ? std::wstring(big.data(), n) : std::wstring();
}

std::wstring fullPath(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::vector<wchar_t> buf(n);
    n = GetFullPathNameW(path.c_str(), (DWORD)buf.size(), buf.data(), nullptr);
    if (n == 0 || n >= buf.size()) return path;
    return std::wstring(buf.data(), n);
}

// The store's default folder below a special folder, remembered once found.
// A folder that is not there (a new or service profile without its Local
// AppData yet) is found only by a lookup that may make it, so a lookup that
// failed is not kept: the next open asks again.
class DefaultFolder {
public:
    explicit DefaultFolder(int csidl) : csidl_(csidl) {}

    std::wstring get(bool create) {
        {
            SharedGuard guard(lock_);
            if (!folder_.empty()) return folder_;
        }
        wchar_t buf[MAX_PATH];
        const int csidl = csidl_ | (create ? CSIDL_FLAG_CREATE : 0);
        if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf))) return {};
        ExclusiveGuard guard(lock_);
        // The special folders do not move while the process runs.
        if (folder_.empty()) folder_ = std::wstring(buf) + L"\\Quenza\\MARL";
        return folder_;
    }

private:
    const int csidl_;
    RwLock lock_;
    std::wstring folder_;
};

std::wstring defaultFolder(StoreKind kind, bool create) {
    static DefaultFolder master(CSIDL_COMMON_APPDATA);
    static DefaultFolder cache(CSIDL_LOCAL_APPDATA);
    return (kind == StoreKind::Master ? master : cache).get(create);
}

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring storeFilePath(StoreKind kind, bool create) {
    const bool master = kind == StoreKind::Master;
    std::wstring folder = environment(master ? L"QUENZA_MARL_MASTER_DIR" : L"QUENZA_MARL_CACHE_DIR");
    if (folder.empty()) folder = defaultFolder(kind, create);
    if (folder.empty()) return {};
    folder = fullPath(folder);
    while (folder.size() > 1 && isSeparator(folder.back()) && folder[folder.size() - 2] != L':') folder.pop_back();
    if (!isSeparator(folder.back())) folder += L'\\';
    return folder + (master ? L"master.db" : L"cache.db");
}

bool fileExists(const std::wstring& path) {
    DWORD attrs = GetFileAttributesW(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool fileIsReadOnly(const std::wstring& path) {
    DWORD attrs = GetFileAttributesW(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY);
}

int32_t makeParentFolders(const std::wstring& filePath) {
    size_t cut = filePath.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return MARL_OK;
    const std::wstring parent = filePath.substr(0, cut);
    DWORD attrs = GetFileAttributesW(parent.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES) return (attrs & FILE_ATTRIBUTE_DIRECTORY) ? MARL_OK : MARL_ERR_DISK;
    // Create each missing level from the top; levels that exist (the drive,
    // the share) refuse harmlessly, and only the final outcome counts.
    DWORD lastError = ERROR_SUCCESS;
    for (size_t i = 1; i <= parent.size(); ++i) {
        if (i < parent.size() && !isSeparator(parent[i])) continue;
        if (CreateDirectoryW(parent.substr(0, i).c_str(), nullptr)) {
            lastError = ERROR_SUCCESS;
        } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
            lastError = GetLastError();
        }
    }
    attrs = GetFileAttributesW(parent.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return MARL_OK;
    return lastError == ERROR_ACCESS_DENIED ? MARL_ERR_AUTHORIZATION : MARL_ERR_DISK;
}

int busyTimeoutMs() {
    std::wstring text = environment(L"QUENZA_MARL_BUSY_TIMEOUT_MS");
    if (text.empty()) return kDefaultBusyTimeoutMs;
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != L'\0' || value < 0 || value > 24L * 3600 * 1000) return kDefaultBusyTimeoutMs;
    return (int)value;
}

std::string toUtf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace marl
