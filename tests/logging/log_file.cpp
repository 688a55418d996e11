#include "log_file.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cctype>

#include "support/temp_folder.h"

namespace zovtest {

std::vector<std::string> storedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end + 2 - start));
        start = end + 2;
    }
    return lines;
}

std::string afterPrefix(const std::string& line) {
    // "%Y-%m-%d %H:%M:%S": digits at every place but the separators.
    static const char shape[] = "dddd-dd-dd dd:dd:dd [";
    const std::string pid = std::to_string(GetCurrentProcessId());
    const size_t fixed = sizeof shape - 1;
    bool ok = line.size() > fixed + pid.size() + 2;
    for (size_t i = 0; ok && i < fixed; ++i) {
        ok = shape[i] == 'd' ? isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
    }
    ok = ok && line.compare(fixed, pid.size() + 2, pid + "] ") == 0;
    if (!ok) {
        ADD_FAILURE() << "not a log line of this process: [" << line << "]";
        return "<bad prefix>";
    }
    return line.substr(fixed + pid.size() + 2);
}

std::vector<std::string> bodies(const std::string& bytes) {
    std::vector<std::string> out;
    for (const std::string& line : storedLines(bytes)) out.push_back(afterPrefix(line));
    return out;
}

bool isOpenSomewhere(const std::string& utf8Path) {
    HANDLE h = CreateFileW(widen(utf8Path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace zovtest
