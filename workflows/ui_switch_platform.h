// What the EULA policy and workflow ask of the platform.
#pragma once
#include <cstddef>
#include <cstdint>

// The current time in seconds since 1970-01-01 00:00 UTC.
int64_t currentUnixTime();

// The full path of the process's executable in UTF-8, cut to outSize - 1
// bytes; the empty text when it cannot be had. outSize must not be 0.
void executablePathUtf8(char* out, size_t outSize);
