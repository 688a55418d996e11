#include "journal/journal_platform.h"

#include <windows.h>

#include <vector>

namespace standin {

namespace {

constexpr DWORD kLockOffsetHigh = 0x7FFFFFF0;  // the lock byte: about 2^63 bytes in

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

bool environmentValue(const wchar_t* name, std::wstring& value) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            value.clear();
            return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        }
        if (n < buffer.size()) {
            value.assign(buffer.data(), n);
            return true;
        }
        buffer.resize(n);  // grown by another thread meanwhile: ask again
    }
}

std::string toUtf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, nullptr, nullptr);
    return out;
}

uint64_t currentProcessId() { return GetCurrentProcessId(); }
uint64_t currentThreadId() { return GetCurrentThreadId(); }

bool appendWhole(const std::wstring& path, const std::string& bytes) {
    // Read access only makes the byte-range lock below possible; writes
    // still go to the end of the file, whatever the file pointer says.
    FileHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    // Wine places an append at the end it saw just before writing, so two
    // processes can write over each other's lines. Every writer therefore
    // holds an exclusive lock on one byte far beyond any journal's end while
    // it appends; readers never reach that byte, so they are not held up.
    OVERLAPPED lockAt = {};
    lockAt.OffsetHigh = kLockOffsetHigh;
    bool locked = LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lockAt) != 0;
    DWORD written = 0;
    bool ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    if (locked) {
        lockAt = {};
        lockAt.OffsetHigh = kLockOffsetHigh;
        UnlockFileEx(file.get(), 0, 1, 0, &lockAt);
    }
    return ok;
}

void debugOutput(const std::string& text) { OutputDebugStringA(text.c_str()); }

}  // namespace standin
