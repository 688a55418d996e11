// Creation, the process default, loading and domains.
#include "config/configuration_service.h"

#include <ctime>
#include <utility>

#include "runtime/files.h"
#include "runtime/lock.h"
#include "runtime/string_list.h"

_ZOVConfigurationService* _ZOVConfigurationService::defaultService = nullptr;

// Guards defaultService: the library's own services take the default on
// their threads while the host replaces it.
static ZOVLock& defaultServiceLock() {
    static ZOVLock lock;
    return lock;
}

_ZOVConfigurationService* _ZOVConfigurationService::create(const char* path) {
    if (!path) {
        ZOVLockGuard guard(&defaultServiceLock());
        return defaultService ? static_cast<_ZOVConfigurationService*>(defaultService->retain()) : nullptr;
    }
    if (!pathExists(path)) {
        ZOVLog(nullptr, "config", ZOV_LOG_CRITICAL, "%s", "Can't create service instance: File Path doesnt exists %s",
               path);
        return nullptr;
    }
    char fullPath[zovPathBufferSize];
    if (!realPathUtf8(path, fullPath)) {
        ZOVLog(nullptr, "config", ZOV_LOG_CRITICAL, "%s", "Can't create service instance: File not found: %s", path);
        return nullptr;
    }
    ZOVHeldReference<_ZOVConfigurationService> service(new _ZOVConfigurationService(fullPath));
    if (!service->configFile.isValid()) return nullptr;
    service->loadConfiguration();
    return service.release();
}

void _ZOVConfigurationService::setDefaultConfigurationService(_ZOVConfigurationService* service) {
    _ZOVConfigurationService* previous;
    {
        ZOVLockGuard guard(&defaultServiceLock());
        if (service == defaultService) return;
        if (service) service->retain();
        previous = std::exchange(defaultService, service);
    }
    // Its destruction may log and reach other services: not under the lock.
    if (previous) previous->release();
}

_ZOVConfigurationService::_ZOVConfigurationService(const std::string& fullPath)
    : logger(_ZOVLoggingService::createWithID(nullptr)),
      nlx(_ZOVNLXService::create()),
      configFile(fullPath.c_str()),
      baseConfigPath_(fullPath) {}

_ZOVConfigurationService::~_ZOVConfigurationService() {
    nlx.reset();
    logger.reset();
    if (installedLocaleList) installedLocaleList->release();
}

bool _ZOVConfigurationService::loadConfiguration() {
    log(ZOV_LOG_INFO, "%s", "Loading configuration for %s", baseConfigPath_.c_str());
    std::string code;
    if (const char* payload = configFile.payloadCode(); payload && *payload) {
        code = payload;
        log(ZOV_LOG_INFO, "%s", "Found payload code %s", payload);
    } else if (const char* fallback = configFile.defaultQuenzaCode(); fallback && *fallback) {
        code = fallback;
        log(ZOV_LOG_INFO, "%s", "Found default (non-installed) payload code %s", fallback);
    } else {
        log(ZOV_LOG_ERROR, nullptr, "ERROR: No payload code provided for host app");
        return false;
    }
    appPayloadCode_ = code;

    std::string driver;
    if (nlx->ownerQuenzaCodeForQuenzaCode(driver, appPayloadCode_) != ZOV_OK) {
        log(ZOV_LOG_WARNING, nullptr, "Failed to find install-time driver payload; payload acts as its own driver");
        driver = appPayloadCode_;
    }
    driverPayloadCode_ = driver;

    if (nlx->masterHiveExistsForSubDomain(driverPayloadCode_) == ZOV_OK) {
        log(ZOV_LOG_INFO, nullptr, "config: Host app was installed, using installed license configuration.");
        fileBased = false;
    } else {
        if (configFile.hasPayloadCode())
            log(ZOV_LOG_WARNING, nullptr, "Host app was installed, but license configuration missing from NLX!");
        log(ZOV_LOG_WARNING, nullptr, "Falling back to file-based license configuration");
    }

    int64_t date = 0;
    if (nlx->installDateForQuenzaCode(driverPayloadCode_, &date) != ZOV_OK || date < 0 ||
        date > static_cast<int64_t>(std::time(nullptr)))
        date = 0;
    installDate_ = date;

    log(ZOV_LOG_INFO, "%s", "payload code: %s", appPayloadCode_.c_str());
    log(ZOV_LOG_INFO, "%s", "driver payload code: %s", driverPayloadCode_.c_str());
    log(ZOV_LOG_INFO, nullptr, "Done loading configuration");
    return true;
}

std::string _ZOVConfigurationService::resolveDomain(const char* domain) const {
    if (!domain || !*domain) return driverPayloadCode_;
    std::string text = domain;
    if (text == zov_domain::appPayload) return appPayloadCode_;
    if (text == zov_domain::driverPayload) return driverPayloadCode_;
    return _ZOVNLXService::primarySubDomain(text);
}

bool _ZOVConfigurationService::isInstalled() { return configFile.hasPayloadCode() && !fileBased; }
