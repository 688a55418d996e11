#include "support/relocated_child.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "support/process.h"

namespace zovtest {

namespace {
// Where the child reports which tests it ran: a plain ASCII name under the
// temporary folder, since the test framework opens it with the narrow file
// functions (the scenario folders carry non-ASCII names).
std::string newReportPath() {
    static std::atomic<unsigned> counter{0};
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    char name[64];
    std::snprintf(name, sizeof name, "zov-child-%lu-%u.xml", GetCurrentProcessId(), counter++);
    return narrow(std::wstring(temp, n)) + name;
}
}

RelocatedChild::RelocatedChild(const TempFolder& folder, const std::string& testFilter,
                               const std::string& argument)
    : RelocatedChild(folder.path(), testFilter, argument) {}

RelocatedChild::RelocatedChild(const std::string& folder, const std::string& testFilter,
                               const std::string& argument) {
    std::string self = selfPath();
    std::string copy = folder + "\\" + self.substr(self.find_last_of("\\/") + 1);
    if (!CopyFileW(widen(self).c_str(), widen(copy).c_str(), FALSE)) {
        throw std::runtime_error("cannot copy the test executable to " + copy);
    }
    report_ = newReportPath();
    std::wstring cmd = L"\"" + widen(copy) + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + widen(testFilter) +
                       L" \"--gtest_output=xml:" + widen(report_) + L"\"";
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    SetEnvironmentVariableW(L"ZOV_TEST_CHILD", widen(argument).c_str());
    PROCESS_INFORMATION pi = {};
    BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, widen(folder).c_str(),
                             &si, &pi);
    SetEnvironmentVariableW(L"ZOV_TEST_CHILD", nullptr);
    if (!ok) throw std::runtime_error("cannot start " + copy);
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
}

RelocatedChild::~RelocatedChild() {
    if (!process_) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
    DeleteFileW(widen(report_).c_str());
}

long RelocatedChild::wait(DWORD timeoutMs) {
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    if (code != 0) return static_cast<long>(code);
    // A filter that matched nothing also exits with 0.
    std::string text;
    if (FILE* in = _wfopen(widen(report_).c_str(), L"rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, got);
        std::fclose(in);
    }
    return text.find("<testcase ") == std::string::npos ? kNoTestRan : 0;
}

}  // namespace zovtest
