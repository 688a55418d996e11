#include "database/nlx_logger.h"

#include <cstdarg>

#include "runtime/loader/client_stubs.h"
#include "runtime/ref_object.h"

NLXLogger::NLXLogger() : service(ZOVLoggingServiceCreateWithID(nullptr)) {}

NLXLogger::~NLXLogger() {
    // Our own reference: given back directly, also when the loader that would
    // find the release export is gone by now.
    if (service) static_cast<ZOVRefObject*>(service)->release();
}

void NLXLogger::log(const char* category, int32_t level, const char* argsFormat, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    ZOVLogv(service, category, level, argsFormat, format, arguments);
    va_end(arguments);
}
