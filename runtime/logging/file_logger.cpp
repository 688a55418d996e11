#include "runtime/logging/file_logger.h"

#include <sys/stat.h>

#include "runtime/logging/log_line.h"
#include "runtime/files.h"

namespace {
// Every limit below this counts as this.
constexpr int32_t kMinimumSizeLimit = 4096;
constexpr int32_t kNoSizeLimit = -1;
}  // namespace

_ZOVFileLogger* _ZOVFileLogger::createWithFile(FILE* file) {
    // A NULL stream is taken as it is; flushing NULL would flush every stream
    // of the process, which nobody asked for.
    if (file && fflush(file) != 0) return nullptr;
    return new _ZOVFileLogger(file, false);
}

std::string _ZOVFileLogger::checkLogPath(const char* path) {
    std::string checked = path ? path : "";
    struct _stat64i32 status;
    if (checked.empty() || statUtf8(checked.c_str(), &status) != 0) return checked;
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        debugPrint("", "%s: not a regular file", path);
        checked.clear();
    }
    // The runtime library's stat reports one link wherever it cannot tell,
    // so the count comes from the file itself when it can be had.
    const unsigned long links = fileLinkCount(path);
    if ((links != 0 ? links : static_cast<unsigned long>(status.st_nlink)) >= 2) {
        debugPrint("", "%s: too many links", path);
        checked.clear();
    }
    return checked;
}

_ZOVFileLogger* _ZOVFileLogger::createWithPathAndSize(const char* path, int32_t maxSize) {
    const std::string checked = checkLogPath(path);
    if (checked.empty()) return nullptr;
    // Text mode on purpose: every "\n" of a line is stored as CR LF.
    const char* mode = "at";
    if (maxSize != kNoSizeLimit) {
        const int32_t limit = maxSize < kMinimumSizeLimit ? kMinimumSizeLimit : maxSize;
        struct _stat64i32 status;
        if (statUtf8(checked.c_str(), &status) == 0 && status.st_size > limit) mode = "wt";
    }
    FILE* file = fopenUtf8(checked.c_str(), mode);
    if (!file) return nullptr;
    try {
        return new _ZOVFileLogger(file, true);
    } catch (...) {
        fclose(file);
        throw;
    }
}

_ZOVFileLogger::~_ZOVFileLogger() {
    if (file && ownsFile) fclose(file);
}

void _ZOVFileLogger::logv(const char* format, va_list arguments) {
    if (!file) return;
    ZOVLockGuard guard(&writeLock);
    writeLogText(file, format, arguments);
}
