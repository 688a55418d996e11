// Where the NLX service's lines go: the default logging service, held for the
// service's life. It is reached through the logging family's client stubs, so
// the database code needs nothing of the logging service but its exports.
#pragma once
#include <zovservices.h>

#include <cstdint>

#include "runtime/text.h"

class NLXLogger {
public:
    // Takes the default logging service (NULL when its export cannot be
    // found: every line then ends as a stub's "failed to find" line).
    NLXLogger();
    ~NLXLogger();  // gives the reference back
    NLXLogger(const NLXLogger&) = delete;
    NLXLogger& operator=(const NLXLogger&) = delete;

    // One log call: category, level 1 (critical) to 5 (debug), the argument
    // format (NULL: none), the message format and its arguments.
    void log(const char* category, int32_t level, const char* argsFormat, const char* format, ...) const
        ZOV_PRINTF_LIKE(5, 6);

private:
    ZOVLoggingServiceRef service;
};
