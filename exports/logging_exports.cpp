// Logging family: file loggers, logging services, log calls. A NULL service
// means the default logging service, taken for the call and given back at its
// end. A logger handed in must be a file logger; anything else is ignored.
// No export lets an exception (an allocation failure) reach the host.
#include "exports/export_support.h"
#include "runtime/logging/file_logger.h"
#include "runtime/logging/logging_service.h"

namespace {

constexpr int32_t kDefaultMaximumLogSize = 262144;

_ZOVLoggingService* loggingService(ZOVLoggingServiceRef handle) {
    return zovObject<_ZOVLoggingService>(handle);
}

// The file logger behind a handle, or NULL for NULL and for any other object.
_ZOVFileLogger* fileLogger(ZOVLoggerRef handle) {
    return handle ? dynamic_cast<_ZOVFileLogger*>(zovObject<ZOVRefObject>(handle)) : nullptr;
}

ZOVLoggerRef loggerHandle(_ZOVFileLogger* logger) { return logger ? zovHandle(logger) : nullptr; }

}  // namespace

extern "C" ZOVLoggerRef C_ZOVLoggerCreateFileLoggerWithPath(const char* path) {
    return zovCatchAll<ZOVLoggerRef>(nullptr, [&] {
        return loggerHandle(_ZOVFileLogger::createWithPathAndSize(path, kDefaultMaximumLogSize));
    });
}

extern "C" ZOVLoggerRef C_ZOVLoggerCreateFileLoggerWithPathAndSize(const char* path, int32_t maxSize) {
    return zovCatchAll<ZOVLoggerRef>(
        nullptr, [&] { return loggerHandle(_ZOVFileLogger::createWithPathAndSize(path, maxSize)); });
}

extern "C" ZOVLoggerRef C_ZOVLoggerCreateFileLoggerWithFile(FILE* file) {
    return zovCatchAll<ZOVLoggerRef>(nullptr, [&] { return loggerHandle(_ZOVFileLogger::createWithFile(file)); });
}

extern "C" ZOVLoggingServiceRef C_ZOVLoggingServiceCreateWithID(const char* identifier) {
    return zovCatchAll<ZOVLoggingServiceRef>(
        nullptr, [&] { return zovHandle(_ZOVLoggingService::createWithID(identifier)); });
}

extern "C" void C_ZOVLoggingServiceAddLogger(ZOVLoggingServiceRef service, ZOVLoggerRef logger) {
    zovCatchAllVoid([&] {
        ZOVLoggingServiceForCall target(loggingService(service));
        target->addLogger(fileLogger(logger));
    });
}

extern "C" void C_ZOVLoggingServiceAddGroupLogger(ZOVLoggerRef logger) {
    zovCatchAllVoid([&] {
        if (_ZOVFileLogger* fileLoggerObject = fileLogger(logger)) _ZOVLoggingService::addGroupLogger(fileLoggerObject);
    });
}

extern "C" void C_ZOVLoggingServiceCleanUpResource(void* resource) {
    if (resource) zovCatchAllVoid([] { _ZOVLoggingService::cleanUpResource(); });
}

extern "C" void C_ZOVLogv(ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat,
                          const char* format, va_list arguments) {
    zovCatchAllVoid([&] {
        ZOVLoggingServiceForCall target(loggingService(service));
        target->logv(category, level, argsFormat, format, arguments);
    });
}

extern "C" void C_ZOVLog(ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat,
                         const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    C_ZOVLogv(service, category, level, argsFormat, format, arguments);
    va_end(arguments);
}

extern "C" void C_ZOVLogvAll(const char* category, int32_t level, const char* argsFormat, const char* format,
                             va_list arguments) {
    zovCatchAllVoid([&] { _ZOVLoggingService::logvAll(category, level, argsFormat, format, arguments); });
}

extern "C" void C_ZOVLogAll(const char* category, int32_t level, const char* argsFormat, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    C_ZOVLogvAll(category, level, argsFormat, format, arguments);
    va_end(arguments);
}
