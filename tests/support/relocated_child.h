// Runs a copy of the test executable from another folder, for scenarios in
// which the folder of the running code matters: code that looks for
// libraries beside its own file (a white-box test links the library's code
// into the executable) then looks in that folder.
#pragma once
#include <windows.h>

#include <string>

#include "support/temp_folder.h"

namespace zovtest {

class RelocatedChild {
public:
    // Copies the running executable into folder and runs the copy there, as
    // its current folder, on `<testFilter>` (DISABLED_ cases included) with
    // ZOV_TEST_CHILD=<argument> (see childArgument()). Its output goes to
    // this process's standard streams.
    RelocatedChild(const TempFolder& folder, const std::string& testFilter, const std::string& argument = "");
    // The same in any folder (UTF-8), such as one deep inside a TempFolder.
    RelocatedChild(const std::string& folder, const std::string& testFilter, const std::string& argument = "");
    ~RelocatedChild();
    RelocatedChild(const RelocatedChild&) = delete;
    RelocatedChild& operator=(const RelocatedChild&) = delete;

    // Waits up to timeoutMs; answers the exit code, -1 on time-out, or
    // kNoTestRan when the filter matched no test.
    long wait(DWORD timeoutMs = 120000);
    static constexpr long kNoTestRan = -2;

private:
    HANDLE process_ = nullptr;
    std::string report_;
};

}  // namespace zovtest
