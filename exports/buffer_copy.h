// The one rule by which exports hand a string back in a caller's buffer.
#pragma once
#include <zovservices.h>

#include <string>

#include "runtime/text.h"

// Copies text and its terminating zero to the start of buffer when the buffer
// is larger than the text (ZOV_OK); the bytes after the zero keep their old
// contents. Otherwise ZOV_ERR_BUFFER_TOO_SMALL and the buffer is untouched.
// The buffer is not tested here: a NULL buffer is never written to.
inline ZOVStatus copyToCallerBuffer(char* buffer, size_t bufferSize, const std::string& text) {
    if (bufferSize <= text.size()) return ZOV_ERR_BUFFER_TOO_SMALL;
    copyStringPadded(buffer, bufferSize, text.c_str(), text.size());
    return ZOV_OK;
}
