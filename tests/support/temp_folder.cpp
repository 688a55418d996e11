#include "support/temp_folder.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace zovtest {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), out.data(), n);
    return out;
}

std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), out.data(), n, nullptr, nullptr);
    return out;
}

std::string exeDirectory() {
    std::vector<wchar_t> buf(32768);
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), (DWORD)buf.size());
    std::wstring p(buf.data(), n);
    auto cut = p.find_last_of(L"\\/");
    return narrow(cut == std::wstring::npos ? p : p.substr(0, cut));
}

TempFolder::TempFolder(const std::string& hint) {
    static std::atomic<unsigned> counter{0};
    wchar_t tmp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
    std::string base = narrow(std::wstring(tmp, n));
    if (!base.empty() && (base.back() == '\\' || base.back() == '/')) base.pop_back();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, " %lu-%u-%lu", GetCurrentProcessId(), counter++, GetTickCount());
        std::string candidate = base + "\\" + hint + suffix;
        if (CreateDirectoryW(widen(candidate).c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() { removeTree(path_); }

std::string TempFolder::file(const std::string& relative) const { return path_ + "\\" + relative; }

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
    HANDLE h = CreateFileW(widen(file(relative)).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + relative);
    DWORD written = 0;
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(h);
    if (!ok || written != bytes.size()) throw std::runtime_error("short write " + relative);
}

std::string TempFolder::read(const std::string& relative) const {
    HANDLE h = CreateFileW(widen(file(relative)).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return out;
}

bool TempFolder::exists(const std::string& relative) const {
    return GetFileAttributesW(widen(file(relative)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TempFolder::makeDirectory(const std::string& relative) const {
    std::string full = file(relative);
    for (size_t i = path_.size() + 1; i <= full.size(); ++i) {
        if (i == full.size() || full[i] == '\\' || full[i] == '/') {
            CreateDirectoryW(widen(full.substr(0, i)).c_str(), nullptr);
        }
    }
}

bool removeTree(const std::string& utf8Path) {
    if (utf8Path.empty()) return true;
    std::wstring w = widen(utf8Path);
    DWORD attrs = GetFileAttributesW(w.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return true;
    if (attrs & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(w.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY);
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) return DeleteFileW(w.c_str()) != 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((w + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            removeTree(utf8Path + "\\" + narrow(name));
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return RemoveDirectoryW(w.c_str()) != 0;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name), hadOld_(false) {
    std::wstring wname = widen(name_);
    DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (n > 0) {
        std::wstring buf(n, L'\0');
        DWORD got = GetEnvironmentVariableW(wname.c_str(), buf.data(), n);
        buf.resize(got);
        old_ = narrow(buf);
        hadOld_ = true;
    }
    SetEnvironmentVariableW(wname.c_str(), value ? widen(value).c_str() : nullptr);
}

ScopedEnv::~ScopedEnv() {
    SetEnvironmentVariableW(widen(name_).c_str(), hadOld_ ? widen(old_).c_str() : nullptr);
}

}  // namespace zovtest
