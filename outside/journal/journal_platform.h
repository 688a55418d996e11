// The few Windows calls the stand-ins' journal needs, kept in one place.
#pragma once

#include <cstdint>
#include <string>

namespace standin {

// The variable's value; false when it is not set.
bool environmentValue(const wchar_t* name, std::wstring& value);
std::string toUtf8(const std::wstring& wide);

uint64_t currentProcessId();
uint64_t currentThreadId();

// Opens `path` for appending only (created when missing, shared with every
// other reader and writer), writes `bytes` with a single write at the end
// while holding an exclusive byte-range lock that every writer takes, and
// closes it. So concurrent lines stay whole, between threads and processes.
bool appendWhole(const std::wstring& path, const std::string& bytes);

void debugOutput(const std::string& text);

}  // namespace standin
