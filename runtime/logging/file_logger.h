// A logger that writes each line to a file stream: a stream the host hands
// over, or a file the logger opens itself (and then closes).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/lock.h"
#include "runtime/logging/logger.h"
#include "runtime/type_id.h"

class _ZOVFileLogger : public _ZOVLogger {
public:
    // The logger over a stream that stays the caller's; NULL when flushing the
    // stream fails. A NULL stream gives a logger that writes nothing.
    static _ZOVFileLogger* createWithFile(FILE* file);
    // Opens `path` (UTF-8) for appending, or afresh when the existing file is
    // larger than maxSize (at least 4096; -1 for no limit). NULL when the path
    // is refused or cannot be opened.
    static _ZOVFileLogger* createWithPathAndSize(const char* path, int32_t maxSize);
    // The path, or "" when it names something that must not be written to
    // (a directory or other non-regular file, a file with several links).
    static std::string checkLogPath(const char* path);

    static uint32_t typeID() { return zov_type_ids::fileLogger; }
    uint32_t getTypeID() const override { return typeID(); }
    ~_ZOVFileLogger() override;

    // One write of the whole line, then a flush: the line is on disk when
    // the call returns, and lines of different threads never mix.
    void logv(const char* format, va_list arguments) override;

private:
    _ZOVFileLogger(FILE* file, bool ownsFile) : file(file), ownsFile(ownsFile) {}

    FILE* file;
    bool ownsFile;
    ZOVLock writeLock;
};
