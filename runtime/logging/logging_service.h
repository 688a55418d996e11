// Named logging services, each with an ordered list of loggers, plus one
// process-wide list of group loggers. A log call is dropped when its level is
// above the process's maximum, else built into one clear or obscured line and
// handed to every logger of the list. The maximum level and the line form come
// from ZOVLogLevel and ZOVLogFormat, read once per process.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

#include "runtime/logging/logger.h"
#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVLoggingService : public _ZOVService {
public:
    // Creates the registry and reads the two settings, once per process.
    static void initialize();
    // The service registered under `identifier` (NULL: the default service),
    // created when missing; the caller owns one reference.
    static _ZOVLoggingService* createWithID(const char* identifier);
    // Appends a group logger (one reference of its own); NULL is ignored.
    static void addGroupLogger(_ZOVLogger* logger);
    static void logvAll(const char* category, int32_t level, const char* argsFormat, const char* format,
                        va_list arguments);
    static void logAll(const char* category, int32_t level, const char* argsFormat, const char* format, ...);
    template <class... Args>
    static void logAllString(const char* category, int32_t level, const std::string& argsFormat,
                             const std::string& format, Args... arguments) {
        logAll(category, level, argsFormat.c_str(), format.c_str(), arguments...);
    }
    // From now on every destruction of a logging service tears the process
    // loader down. Ignored while no logging service has been set up.
    static void cleanUpResource();

    static uint32_t typeID() { return zov_type_ids::logging; }
    uint32_t getTypeID() const override { return typeID(); }
    void release() override;
    ~_ZOVLoggingService() override;

    const std::string& identifier() const { return id; }
    // Appends a logger (one reference of its own); NULL is ignored.
    void addLogger(_ZOVLogger* logger);
    void log(const char* category, int32_t level, const char* argsFormat, const char* format, ...);
    void logv(const char* category, int32_t level, const char* argsFormat, const char* format,
              va_list arguments);
    template <class... Args>
    void logString(const char* category, int32_t level, const std::string& argsFormat, const std::string& format,
                   Args... arguments) {
        log(category, level, argsFormat.c_str(), format.c_str(), arguments...);
    }

    // Writes one line to each logger of `list` (which may be absent).
    static void logToLoggers(const ZOVLoggerList* list, const char* category, int32_t level, const char* argsFormat,
                             const char* format, va_list arguments);

private:
    explicit _ZOVLoggingService(std::string identifier) : id(std::move(identifier)) {}

    std::string id;
    ZOVLoggerList loggers;
};

// The service a log or add-logger call goes to: the one given, or else the
// default service, taken for the call and given back at its end.
class ZOVLoggingServiceForCall {
public:
    explicit ZOVLoggingServiceForCall(_ZOVLoggingService* given)
        : service_(given ? given : _ZOVLoggingService::createWithID(nullptr)), taken_(!given) {}
    ~ZOVLoggingServiceForCall() {
        if (taken_) service_->release();
    }
    ZOVLoggingServiceForCall(const ZOVLoggingServiceForCall&) = delete;
    ZOVLoggingServiceForCall& operator=(const ZOVLoggingServiceForCall&) = delete;

    _ZOVLoggingService* operator->() const { return service_; }

private:
    _ZOVLoggingService* service_;
    bool taken_;
};
