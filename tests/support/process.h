// Child processes for tests that need more than one process (several writers
// of one store, a process killed in the middle of its work). The child is the
// test executable itself, started on one test case with an argument string
// that the case reads from the environment.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace zovtest {

std::string selfPath();

// The argument string a child was started with ("" in the parent).
std::string childArgument();
// `text` taken apart at each `separator` (a child's arguments, a file's lines).
std::vector<std::string> split(const std::string& text, char separator);

class ChildProcess {
public:
    // Runs `<self> --gtest_filter=<testFilter>` with ZOV_TEST_CHILD=<argument>
    // in its environment (and --gtest_also_run_disabled_tests, so that child
    // cases can be DISABLED_ and never run on their own).
    ChildProcess(const std::string& testFilter, const std::string& argument);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits up to timeoutMs; answers the exit code, or -1 on time-out.
    long wait(DWORD timeoutMs = 120000);
    void kill();
    HANDLE handle() const { return process_; }

private:
    HANDLE process_ = nullptr;
};

}  // namespace zovtest
