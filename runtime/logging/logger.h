// The abstract logger: something that takes one finished log line (a printf
// format with its argument list) and writes it somewhere.
#pragma once
#include <cstdarg>
#include <utility>
#include <vector>

#include "runtime/ref_object.h"

class _ZOVLogger : public ZOVRefObject {
public:
    // Writes one line: `format` filled with `arguments`.
    virtual void logv(const char* format, va_list arguments) = 0;
    void log(const char* format, ...);
};

// Holds one reference to a logger for as long as it lives.
class ZOVLoggerHold {
public:
    explicit ZOVLoggerHold(_ZOVLogger* logger) : logger_(logger) {
        if (logger_) logger_->retain();
    }
    ZOVLoggerHold(ZOVLoggerHold&& other) noexcept : logger_(std::exchange(other.logger_, nullptr)) {}
    ZOVLoggerHold& operator=(ZOVLoggerHold&& other) noexcept {
        std::swap(logger_, other.logger_);
        return *this;
    }
    ZOVLoggerHold(const ZOVLoggerHold&) = delete;
    ZOVLoggerHold& operator=(const ZOVLoggerHold&) = delete;
    ~ZOVLoggerHold() { reset(); }

    void reset() {
        if (_ZOVLogger* logger = std::exchange(logger_, nullptr)) logger->release();
    }

    _ZOVLogger* get() const { return logger_; }
    _ZOVLogger* operator->() const { return logger_; }

private:
    _ZOVLogger* logger_;
};

// An ordered list of loggers, each entry holding one reference; duplicates allowed.
using ZOVLoggerList = std::vector<ZOVLoggerHold>;

// Releases every logger of the list in list order and empties it.
inline void releaseInOrder(ZOVLoggerList& list) {
    for (ZOVLoggerHold& entry : list) entry.reset();
    list.clear();
}
