#include "support/process.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/temp_folder.h"

namespace zovtest {

std::string selfPath() {
    std::vector<wchar_t> buf(32768);
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), (DWORD)buf.size());
    return narrow(std::wstring(buf.data(), n));
}

std::string childArgument() {
    wchar_t buf[4096];
    DWORD n = GetEnvironmentVariableW(L"ZOV_TEST_CHILD", buf, 4096);
    return n > 0 && n < 4096 ? narrow(std::wstring(buf, n)) : std::string();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

ChildProcess::ChildProcess(const std::string& testFilter, const std::string& argument) {
    std::wstring cmd = L"\"" + widen(selfPath()) + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + widen(testFilter);
    SetEnvironmentVariableW(L"ZOV_TEST_CHILD", widen(argument).c_str());
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<wchar_t> line(cmd.begin(), cmd.end());
    line.push_back(L'\0');
    BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(L"ZOV_TEST_CHILD", nullptr);
    if (!ok) throw std::runtime_error("cannot start child process");
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
}

ChildProcess::~ChildProcess() {
    if (process_) {
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 1);
        CloseHandle(process_);
    }
}

long ChildProcess::wait(DWORD timeoutMs) {
    if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return (long)code;
}

void ChildProcess::kill() { TerminateProcess(process_, 9); WaitForSingleObject(process_, 10000); }

}  // namespace zovtest
