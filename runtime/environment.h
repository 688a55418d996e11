// Reading the process environment (narrow, in the ANSI code page).
#pragma once
#include <cstddef>

// True when the variable is set and not empty. buffer (size counts the
// terminator) receives the value only when it fits, else it is left as it
// was; a NULL buffer or size 0 only asks whether the variable is set.
bool environmentValue(const char* name, char* buffer, size_t size);

// The variable as a boolean: false when unset, empty, 16 characters or
// longer, or exactly "0", "NO", "no", "FALSE" or "false"; true otherwise.
bool environmentFlag(const char* name);
