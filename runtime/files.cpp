#include "runtime/files.h"

#include <direct.h>
#include <io.h>
#include <share.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "runtime/text.h"
#include "runtime/utf8.h"

namespace {

constexpr int kAccessExists = 0;
constexpr int kAccessWrite = 2;
constexpr int kAccessRead = 4;

bool accessUtf8(const char* path, int mode) {
    ZOVWideText wide(utf8ToWide(path));
    return wide && _waccess(wide.get(), mode) == 0;
}

// Runs a wide call on a converted path; a path that cannot be converted sets
// EINVAL and fails.
template <class Call>
int withWidePath(const char* path, Call call) {
    ZOVWideText wide(utf8ToWide(path));
    if (!wide) {
        errno = EINVAL;
        return -1;
    }
    return call(wide.get()) == 0 ? 0 : -1;
}

bool endsInSixX(const char* text) {
    size_t length = std::strlen(text);
    return length >= 6 && std::strcmp(text + length - 6, "XXXXXX") == 0;
}

}  // namespace

FILE* fopenUtf8(const char* path, const char* mode) {
    ZOVWideText widePath(utf8ToWide(path));
    ZOVWideText wideMode(utf8ToWide(mode));
    if (!widePath || !wideMode) return nullptr;
    return _wfsopen(widePath.get(), wideMode.get(), _SH_DENYNO);
}

int statUtf8(const char* path, struct _stat64i32* status) {
    if (!status) return -1;
    ZOVWideText wide(utf8ToWide(path));
    if (!wide) return -1;
    return _wstat64i32(wide.get(), status) == 0 ? 0 : -1;
}

unsigned long fileLinkCount(const char* path) {
    ZOVWideText wide(utf8ToWide(path));
    if (!wide) return 0;
    // No access rights asked and every sharing allowed: the file is neither
    // changed nor kept from anyone else while it is looked at.
    HANDLE file = CreateFileW(wide.get(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known ? information.nNumberOfLinks : 0;
}

bool isDirectory(const char* path) {
    struct _stat64i32 status;
    return statUtf8(path, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFDIR;
}

bool pathExists(const char* path) { return accessUtf8(path, kAccessExists); }
bool isReadable(const char* path) { return accessUtf8(path, kAccessRead); }
bool isWritable(const char* path) { return accessUtf8(path, kAccessWrite); }

int setFileTimes(const char* path, const struct __utimbuf64* times) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return _utime64(path, const_cast<struct __utimbuf64*>(times)) == 0 ? 0 : -1;
}

int removeUtf8(const char* path) {
    return withWidePath(path, [](const wchar_t* wide) { return _wremove(wide); });
}

int makeDirectoryUtf8(const char* path) {
    return withWidePath(path, [](const wchar_t* wide) { return _wmkdir(wide); });
}

char* makeTempFile(char* templ, FILE** stream) {
    // The runtime's template check would end in its invalid-parameter handler.
    if (!templ || !stream || !endsInSixX(templ)) return nullptr;
    size_t length = std::strlen(templ);
    if (_mktemp_s(templ, length + 1) != 0) return nullptr;
    // The runtime checks its candidates under their ANSI names, which for a
    // UTF-8 path outside ASCII are other files: "w+b" would then truncate a
    // file that is there. Check under the real name and step the candidate's
    // letter on, as the runtime does.
    char* letter = templ + length - 6;
    while (pathExists(templ)) {
        if (!isLowerAscii(*letter) || *letter == 'z') return nullptr;
        ++*letter;
    }
    FILE* file = fopenUtf8(templ, "w+b");
    if (!file) return nullptr;
    *stream = file;
    return templ;
}

char* tempDirectory(char* out, size_t outSize) {
    if (!out || outSize == 0) return nullptr;
    out[0] = '\0';
    wchar_t wide[zovPathBufferSize] = {};
    DWORD units = GetTempPathW(zovPathBufferSize, wide);
    if (units == 0 || units >= zovPathBufferSize) return nullptr;
    ZOVText narrow(wideToUtf8(wide));
    if (!narrow) return nullptr;
    size_t length = std::strlen(narrow.get());
    if (length > 0 && narrow.get()[length - 1] == '\\') narrow.get()[--length] = '\0';
    return copyStringPadded(out, outSize, narrow.get(), length);
}

char* realPathUtf8(const char* path, char* out) {
    if (!out) return nullptr;
    // A NULL path reaches the platform as NULL: the current folder.
    ZOVWideText wide(utf8ToWide(path));
    if (path && !wide) return nullptr;
    ZOVWideText full(static_cast<wchar_t*>(std::calloc(zovPathBufferSize, sizeof(wchar_t))));
    if (!full) return nullptr;
    if (!_wfullpath(full.get(), wide.get(), zovPathBufferSize) || !full.get()[0]) return nullptr;
    ZOVText narrow(wideToUtf8(full.get()));
    return copyStringPadded(out, zovPathBufferSize, narrow.get(), narrow ? std::strlen(narrow.get()) : 0);
}

int readLine(FILE* stream, char* buffer, size_t size) {
    if (!stream || !buffer || size == 0) return -1;
    size_t stored = 0;
    bool atEnd = false;
    for (;;) {
        int c = std::fgetc(stream);
        if (c == EOF) {
            atEnd = true;
            break;
        }
        if (c == '\n') break;
        if (c == '\r') {
            // CR LF is one line end; a lone CR ends the line by itself.
            int next = std::fgetc(stream);
            if (next == EOF) atEnd = true;
            if (next != '\n') std::fseek(stream, -1, SEEK_CUR);
            break;
        }
        if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
    }
    buffer[stored] = '\0';
    if (atEnd && stored == 0) return -1;
    return static_cast<int>(stored);
}

int readWholeFile(char** out, const char* path) {
    if (out) *out = nullptr;
    if (!out || !path || !*path) return -1;
    struct _stat64i32 status;
    if (statUtf8(path, &status) != 0 || status.st_size < 0) return -1;
    size_t size = static_cast<size_t>(status.st_size);
    ZOVText buffer(static_cast<char*>(std::calloc(size + 1, 1)));
    if (!buffer) return -1;
    FILE* file = fopenUtf8(path, "rb");
    if (!file) return -1;
    size_t got = std::fread(buffer.get(), 1, size, file);
    std::fclose(file);
    *out = buffer.release();
    return static_cast<int>(got);
}
