#include "workflows/jux_service.h"

#include <cstdarg>

#include "runtime/loader/service_loader.h"

namespace {

constexpr char kCategory[] = "JUXService";
constexpr char kLibrary[] = "tevnote.dll";
constexpr char kChannelType[] = "Quenza";

// Only this exact value of "Updates" (the key's own name) suppresses updates.
constexpr char kUpdatesKey[] = "Updates";

const char* outcome(uint32_t result) { return result != 0 ? "succeeded" : "failed"; }

}  // namespace

_ZOVJUXService::_ZOVJUXService()
    : logger_(_ZOVLoggingService::createWithID(nullptr)), configuration_(_ZOVConfigurationService::create(nullptr)) {
    readSettings();
    ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.addLibrary(kLibrary, {}); });
}

void _ZOVJUXService::readSettings() {
    if (!configuration_) {
        log(1, nullptr, "ERROR: we couldn't get a config service!");
        return;
    }

    // Both reads are always made; the driver payload's value decides when it has one.
    std::string driverUpdates, appUpdates;
    const bool driverFound = readValue(kUpdatesKey, "__DRV_PAYLOAD__", driverUpdates);
    const bool appFound = readValue(kUpdatesKey, "__APP_PAYLOAD__", appUpdates);
    if ((driverFound || appFound) && (driverFound ? driverUpdates : appUpdates) == kUpdatesKey) {
        log(4, nullptr, "config: Updates are suppressed.");
        return;
    }
    // Suppressed updates need nothing more, so the updater code is read only now.
    updaterCode_ = configuration_->updaterCode();
    if (updaterCode_.empty()) {
        log(3, nullptr, "config: No QuenzaUpdaterCode found in configuration; JUX will be disabled.");
        return;
    }
    const char* domain = updaterCode_.c_str();
    readValue("UpdateID", domain, updateID_);
    readValue("DisplayName", domain, displayName_);
    std::string channel;
    readValue("ChannelType", domain, channel);
    if (channel == kChannelType) {
        disabled_ = 0;
        log(4, nullptr, "config: Updates are not suppressed.");
    } else {
        log(3, "%s %s", "config: JUX channel type is [%s] (not [%s]); JUX will be disabled.", channel.c_str(),
            kChannelType);
    }
}

bool _ZOVJUXService::readValue(const char* key, const char* domain, std::string& value) const {
    return configuration_->valueForKey(value, key, domain, false);
}

void _ZOVJUXService::log(int32_t level, const char* argsFormat, const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    logger_->logv(kCategory, level, argsFormat, format, arguments);
    va_end(arguments);
}

// Logs the first line, resolves `function` and calls it with `values`; logs
// and answers its result, or the "Could not load function" line and notFound.
template <class Result, class... Values>
uint32_t _ZOVJUXService::forward(const char* firstLine, const char* function, const char* resultLine,
                                 Values... values) {
    log(4, nullptr, firstLine);
    ServiceLoader::SymbolAddress address = ServiceLoader::lookup(kLibrary, function);
    if (!address) {
        log(4, nullptr, (std::string("Could not load function ") + function).c_str());
        return notFound;
    }
    const Result result = reinterpret_cast<Result (*)(Values...)>(address)(values...);
    if (!resultLine) return notFound;  // the one call whose result nobody reads
    log(4, "%s", resultLine, outcome(result));
    return result;
}

void _ZOVJUXService::getLibVersion(uintptr_t value1, uintptr_t value2, uintptr_t value3, uintptr_t value4,
                                   uintptr_t value5) {
    forward<uint32_t>("Get Lib Version call", "TevnoteGetLibVersion", nullptr, value1, value2, value3, value4, value5);
}

uint32_t _ZOVJUXService::getLEIDXml(uintptr_t value1, uintptr_t value2) {
    return forward<uint32_t>("Get LEID xml call", "TevnoteGetLEIDList", "Get LEID XML call %s", value1, value2);
}

uint32_t _ZOVJUXService::notificationsRelease() {
    return forward<uint32_t>("Notifications Release call", "TevnoteRelease", "Notifications Release call %s");
}

uint32_t _ZOVJUXService::isUpdaterEnabled(uintptr_t value1, uintptr_t value2) {
    return forward<uint32_t>("IsUpdaterEnabled call", "TevnoteIsUpdaterEnabled", "IsUpdaterEnabled call %s", value1,
                             value2);
}

uint32_t _ZOVJUXService::launchQWPNotifierOnQuitIfReqd(uintptr_t value) {
    return forward<uint32_t>("TevnoteLaunchQWPNotifierOnQuitIfReqd call", "TevnoteLaunchQWPNotifierOnQuitIfReqd",
                             "TevnoteLaunchQWPNotifierOnQuitIfReqd call %s", value);
}

bool _ZOVJUXService::loadTevnoteLibrary() {
    return ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.loadLibrary(kLibrary); });
}
