// Reading back what file loggers wrote: lines as stored on disk (CR LF ends
// kept), and the part of a line after its time and process-id prefix.
#pragma once
#include <zovservices.h>

#include <string>
#include <vector>

namespace zovtest {

// The stored lines, each with its CR LF; a trailing piece without one is a line too.
std::vector<std::string> storedLines(const std::string& bytes);

// For a line "YYYY-MM-DD HH:MM:SS [pid] rest" of this process: rest.
// Fails the test and answers "<bad prefix>" for any other line.
std::string afterPrefix(const std::string& line);

// Every stored line of `bytes`, each after its prefix.
std::vector<std::string> bodies(const std::string& bytes);

// Owns one reference of a logging service or logger handle.
class Held {
public:
    explicit Held(void* handle = nullptr) : handle_(handle) {}
    ~Held() { C_ZOVRelease(handle_); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    void* get() const { return handle_; }
    void reset(void* handle = nullptr) {
        C_ZOVRelease(handle_);
        handle_ = handle;
    }

private:
    void* handle_;
};

// Whether some process still has the file open: the library opens log files
// with read and write sharing but without delete sharing.
bool isOpenSomewhere(const std::string& utf8Path);

}  // namespace zovtest
