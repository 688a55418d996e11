#include "runtime/logging/logger.h"

void _ZOVLogger::log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logv(format, arguments);
    va_end(arguments);
}
