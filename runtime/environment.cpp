#include "runtime/environment.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "runtime/utf8.h"

bool environmentValue(const char* name, char* buffer, size_t size) {
    if (!name) return false;
    if (!buffer || size == 0) return GetEnvironmentVariableA(name, nullptr, 0) != 0;
    DWORD capacity = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    // The platform leaves a buffer that is too small in no defined state, so
    // the value goes through a scratch copy and reaches buffer only whole.
    char local[256];
    ZOVText heap;
    char* scratch = local;
    if (capacity > sizeof local) {
        heap.reset(static_cast<char*>(std::malloc(capacity)));
        if (!heap) return GetEnvironmentVariableA(name, nullptr, 0) != 0;
        scratch = heap.get();
    }
    DWORD length = GetEnvironmentVariableA(name, scratch, capacity);
    if (length != 0 && length < capacity) std::memcpy(buffer, scratch, length + 1);
    return length != 0;
}

bool environmentFlag(const char* name) {
    char value[16] = {};
    environmentValue(name, value, sizeof value);
    if (!value[0]) return false;
    for (const char* no : {"0", "NO", "no", "FALSE", "false"}) {
        if (std::strcmp(value, no) == 0) return false;
    }
    return true;
}
