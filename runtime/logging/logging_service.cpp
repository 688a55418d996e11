#include "runtime/logging/logging_service.h"

#include <zovservices.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "runtime/environment.h"
#include "runtime/loader/service_loader.h"
#include "runtime/lock.h"
#include "runtime/logging/log_line.h"

namespace {

// The registry key for which a NULL identifier stands.
constexpr char kDefaultIdentifier[] = "<ZOVLog>";
static_assert(sizeof kDefaultIdentifier == 8 + 1, "the default identifier has 8 characters");

// The words taken when a setting is not in the environment.
constexpr char kDefaultLogLevelWord[] = "debug";
constexpr char kDefaultLogFormatWord[] = "clear";
constexpr size_t kSettingBufferSize = 64;

constexpr int32_t kFormatClear = 0;
constexpr int32_t kFormatObscured = 1;
// Any other word of ZOVLogLevel means debug.
constexpr int32_t kLogLevelForOtherText = zov_log_level::debug;

// The setting's word, or `defaultWord` when it is not set. A value that does
// not fit the buffer leaves it empty, which counts as other text.
std::string settingWord(const char* name, const char* defaultWord) {
    char value[kSettingBufferSize] = {};
    if (!environmentValue(name, value, sizeof value)) return defaultWord;
    return value;
}

int32_t maxLogLevelSetting() {
    int32_t level = 0;
    return logLevelFromName(settingWord("ZOVLogLevel", kDefaultLogLevelWord).c_str(), &level) ? level
                                                                                               : kLogLevelForOtherText;
}

int32_t logFormatSetting() {
    const std::string word = settingWord("ZOVLogFormat", kDefaultLogFormatWord);
    return word == "obscured" ? kFormatObscured : kFormatClear;
}

// Process-wide logging state. Created on first use and never destroyed, so
// that services released from static destructors at unload still find it.
//
// One lock guards the registry, the group loggers and the flags: log calls
// with no service create and destroy the default service on whichever thread
// makes them, so these change under other threads' feet. The lock is never
// held while a service is constructed or destroyed: a construction takes the
// process loader, whose first lines come back here on the same thread, and a
// destruction may tear the loader down.
struct LoggingState {
    ZOVLock lock;
    std::map<std::string, _ZOVLoggingService*> registry;  // holds no references
    bool registryCreated = false;
    ZOVLoggerList groupLoggers;
    bool loggingInitialized = false;
    std::atomic<bool> cleanUpRequested{false};
    int32_t logFormat = kFormatClear;
    int32_t maxLogLevel = 0;
    // Services being constructed by createWithID and not yet entered. While
    // one is under way the registry does not count as empty: the default
    // service that the construction may create and destroy along the way (the
    // loader logs its first lines through it) must not drop the group loggers.
    int constructing = 0;

    void initializeLocked() {
        if (loggingInitialized) return;
        loggingInitialized = true;
        if (registryCreated) return;  // the settings are read once per process
        registryCreated = true;
        logFormat = logFormatSetting();
        maxLogLevel = maxLogLevelSetting();
    }

    // Called whenever a service left the registry or a construction ended.
    void settleIfEmptyLocked() {
        if (!registry.empty() || constructing != 0) return;
        releaseInOrder(groupLoggers);
        loggingInitialized = false;
    }
};

LoggingState& state() {
    static LoggingState* const instance = new LoggingState();
    return *instance;
}

using LineText = std::unique_ptr<char, decltype(&free)>;

}  // namespace

void _ZOVLoggingService::initialize() {
    LoggingState& s = state();
    ZOVLockGuard guard(&s.lock);
    s.initializeLocked();
}

_ZOVLoggingService* _ZOVLoggingService::createWithID(const char* identifier) {
    LoggingState& s = state();
    const std::string key = identifier ? identifier : kDefaultIdentifier;
    {
        ZOVLockGuard guard(&s.lock);
        s.initializeLocked();
        auto found = s.registry.find(key);
        if (found != s.registry.end()) {
            found->second->retain();
            return found->second;
        }
        ++s.constructing;
    }
    // Unlocked: the base constructor takes the process loader, and a loader
    // built now logs through the default service, which re-enters here.
    _ZOVLoggingService* created = nullptr;
    try {
        created = new _ZOVLoggingService(key);
    } catch (...) {
        ZOVLockGuard guard(&s.lock);
        --s.constructing;
        s.settleIfEmptyLocked();
        throw;
    }
    bool entered = false;
    _ZOVLoggingService* existing = nullptr;
    {
        ZOVLockGuard guard(&s.lock);
        --s.constructing;
        try {
            auto result = s.registry.emplace(key, created);
            entered = result.second;
            if (!entered) {
                // Another thread entered a service of this identifier meanwhile.
                existing = result.first->second;
                existing->retain();
            }
        } catch (const std::bad_alloc&) {
            // No room for the entry: ours goes below, unregistered.
        }
    }
    if (entered) return created;
    // Released outside the lock: a destruction may tear the loader down.
    created->release();
    if (!existing) throw std::bad_alloc();
    return existing;
}

void _ZOVLoggingService::release() {
    LoggingState& s = state();
    // The registry lock comes first, so that createWithID never finds a
    // service whose last reference is going: the entry leaves the registry
    // under the same lock under which the last release is decided, and every
    // release of a logging service decides under it.
    s.lock.lock();
    bool last;
    {
        ZOVLockGuard countGuard(&refLock());
        last = referenceCount() == 1;
    }
    if (!last) {
        ZOVRefObject::release();
        s.lock.unlock();
        return;
    }
    auto entry = s.registry.find(id);
    if (entry != s.registry.end() && entry->second == this) s.registry.erase(entry);
    s.settleIfEmptyLocked();
    s.lock.unlock();
    // Only this caller holds the service now; the destruction may tear the
    // loader down, which must not happen under the registry lock.
    ZOVRefObject::release();
}

_ZOVLoggingService::~_ZOVLoggingService() {
    releaseInOrder(loggers);
    if (state().cleanUpRequested) ServiceLoader::destroyInstance();
}

void _ZOVLoggingService::addLogger(_ZOVLogger* logger) {
    if (logger) loggers.emplace_back(logger);
}

void _ZOVLoggingService::addGroupLogger(_ZOVLogger* logger) {
    LoggingState& s = state();
    ZOVLockGuard guard(&s.lock);
    s.initializeLocked();
    if (logger) s.groupLoggers.emplace_back(logger);
}

void _ZOVLoggingService::cleanUpResource() {
    LoggingState& s = state();
    ZOVLockGuard guard(&s.lock);
    if (s.loggingInitialized && s.registryCreated) s.cleanUpRequested = true;
}

void _ZOVLoggingService::log(const char* category, int32_t level, const char* argsFormat, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logToLoggers(&loggers, category, level, argsFormat, format, arguments);
    va_end(arguments);
}

void _ZOVLoggingService::logv(const char* category, int32_t level, const char* argsFormat, const char* format,
                              va_list arguments) {
    logToLoggers(&loggers, category, level, argsFormat, format, arguments);
}

void _ZOVLoggingService::logvAll(const char* category, int32_t level, const char* argsFormat, const char* format,
                                 va_list arguments) {
    LoggingState& s = state();
    // Held while the line is delivered: the last service's destruction on
    // another thread drops the group loggers.
    ZOVLockGuard guard(&s.lock);
    s.initializeLocked();
    logToLoggers(&s.groupLoggers, category, level, argsFormat, format, arguments);
}

void _ZOVLoggingService::logAll(const char* category, int32_t level, const char* argsFormat, const char* format,
                                ...) {
    va_list arguments;
    va_start(arguments, format);
    logvAll(category, level, argsFormat, format, arguments);
    va_end(arguments);
}

void _ZOVLoggingService::logToLoggers(const ZOVLoggerList* list, const char* category, int32_t level,
                                      const char* argsFormat, const char* format, va_list arguments) {
    const LoggingState& s = state();
    if (!list || level > s.maxLogLevel || !format) return;
    // Nobody listens: no line to build (the common case of library code
    // logging through a default service without loggers).
    if (list->empty()) return;
    const bool clear = s.logFormat != kFormatObscured || isAlwaysClear(argsFormat);
    LineText line(clear ? makeClearLogLine(category, format) : makeObscuredLogLine(category, argsFormat, format),
                  &free);
    if (!line) return;
    for (const ZOVLoggerHold& logger : *list) {
        va_list copy;
        va_copy(copy, arguments);
        logger->logv(line.get(), copy);
        va_end(copy);
    }
}
