// What the EULA policy and workflow ask of the platform.
#pragma once
#include <cstdint>
#include <string>

// The current time in seconds since 1970-01-01 00:00 UTC.
int64_t currentUnixTime();

// The full path of the process's executable in UTF-8, whole whatever its
// length; the empty text when it cannot be had.
std::string executablePathUtf8();
