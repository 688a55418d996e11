// Captures what the process writes to the debugger output (OutputDebugStringA)
// while the object lives: the call raises DBG_PRINTEXCEPTION_C, which a
// first-in-line vectored handler records and dismisses.
#pragma once
#include <string>
#include <vector>

namespace zovtest {

class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    // Each OutputDebugStringA call as one entry, exactly as written.
    std::vector<std::string> lines() const;
    std::string all() const;  // the entries joined
    void clear();
    size_t count(const std::string& fragment) const;  // entries containing fragment
};

}  // namespace zovtest
