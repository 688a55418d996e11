// A host application's configuration: its payload codes, install state and
// date, key values (the NLX database first, its configuration XML file as the
// fallback of a service that is not installed), flags and codes, paths and
// resources, and locales.
//
// Domains name where a key lives: a payload code, a code followed by "{|}"
// and further parts, or an alias ("__APP_PAYLOAD__" the application's
// payload, "__DRV_PAYLOAD__" the payload that installed it); no domain (NULL
// or "") means the driver payload. The resource operations add the aliases
// "__ZOV_RESOURCE__", "__DRV_RESOURCE__" and "__APP_RESOURCE__".
//
// Strings answered by reference stay valid until that string changes or the
// service dies. The service takes no lock: one thread uses it at a time.
#pragma once
#include <zovservices.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "database/nlx_service.h"
#include "runtime/loader/client_stubs.h"
#include "runtime/logging/logging_service.h"
#include "runtime/ref_object.h"
#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVStringList;

namespace zov_domain {
inline constexpr const char* appPayload = "__APP_PAYLOAD__";
inline constexpr const char* driverPayload = "__DRV_PAYLOAD__";
inline constexpr const char* zovResource = "__ZOV_RESOURCE__";
inline constexpr const char* driverResource = "__DRV_RESOURCE__";
inline constexpr const char* appResource = "__APP_RESOURCE__";
}  // namespace zov_domain

class _ZOVConfigurationService : public _ZOVService {
public:
    // Creation and the process default.
    //
    // NULL: the process default retained once more, or NULL. Otherwise a new
    // service (one reference for the caller) from the file at path, or NULL
    // when the path does not exist, cannot be made absolute, or the file is
    // not a valid configuration file.
    static _ZOVConfigurationService* create(const char* path);
    // Retains the new default (NULL clears it) and releases the old one.
    static void setDefaultConfigurationService(_ZOVConfigurationService* service);

    static uint32_t typeID() { return zov_type_ids::configuration; }
    uint32_t getTypeID() const override { return typeID(); }

    // Loading and domains.
    bool loadConfiguration();  // true when a payload code was found
    // The NLX subdomain code of a domain (aliases resolved, further parts dropped).
    std::string resolveDomain(const char* domain) const;
    bool isInstalled();
    const std::string& appPayloadCode() const { return appPayloadCode_; }
    const std::string& driverPayloadCode() const { return driverPayloadCode_; }
    const std::string& baseConfigPath() const { return baseConfigPath_; }
    const std::string& applicationPath() const { return applicationPath_; }
    const std::string& locale() const { return locale_; }
    int64_t installDate() const { return installDate_; }

    // Values, flags and codes. A read assigns out only when it finds a value.
    bool valueForKeyInLocale(std::string& out, const std::string& key, const std::string& locale, const char* domain,
                             bool useCache);
    bool valueForKey(std::string& out, const std::string& key, const char* domain, bool useCache);
    bool valueForKeyNoLocale(std::string& out, const std::string& key, const char* domain, bool useCache);
    bool setValueForKeyInLocale(const std::string& value, const std::string& key, const std::string& locale,
                                const char* domain, bool useCache);
    bool setValueForKey(const std::string& value, const std::string& key, const char* domain, bool useCache);
    bool removeKeyInLocale(const std::string& key, const std::string& locale, const char* domain, bool useCache);
    bool removeKey(const std::string& key, const char* domain, bool useCache);
    bool isAppAllowedtobeRelaunched();
    bool isRegistrationSuppressed();
    bool isGrowlSuppressed();
    const std::string& updaterCode();  // empty when there is none
    // Policy (default "RET") and detail; detail is left alone when the media
    // tag has none. Always true.
    bool mediaTag(std::string& policy, std::string& detail);
    // "TOLV_APP" or "TOLV_APP_<index as signed>" of the driver payload, then
    // "TOLV_APP", then "Product". noIndex: no index.
    static constexpr uint32_t noIndex = 0xFFFFFFFFu;
    const std::string& productName(std::string& out, uint32_t index);
    size_t parlixCodeCount();
    const std::string& parlixCodeAtIndex(size_t index);  // empty beyond the count

    // Paths, directories and resources. Filled path caches are kept for the
    // service's life; an empty result is computed again on the next call.
    // The per-domain path operations read a NULL domain as "__DRV_PAYLOAD__".
    void setApplicationPath(const std::string& path);  // "" clears it
    // The first non-empty application path seen, kept from then on.
    const std::string& applicationDirectoryPath();
    std::string lookupZOVConfigPath(const std::string& code);  // cache store first
    std::string vmbDirectory();  // the shared-components directory
    std::string vmbCodeDirectory(const std::string& code);
    std::string findConfigurationFile(const std::string& code);
    const std::string& zovConfigPath(const char* domain);
    const std::string& zovConfigRelativePath(const char* domain);
    const std::string& zovConfigInstallPath(const char* domain);
    const std::string& zovDirectoryPath(const char* domain);
    // ZOV_OK with the full path in out, or ZOV_ERR_NOT_FOUND (out unchanged).
    // A NULL domain is "__DRV_RESOURCE__".
    ZOVStatus pathForLocalizedResourceInDirectory(std::string& out, const std::string& locale,
                                                  const std::string& name, const std::string& subdirectory,
                                                  const char* domain);
    // The current locale's file first, then the plain one.
    ZOVStatus pathForResource(std::string& out, const std::string& name, const char* domain);
    ZOVStatus pathForLocalizedResource(std::string& out, const std::string& locale, const std::string& name,
                                       const char* domain);
    ZOVStatus pathForResourceInDirectory(std::string& out, const std::string& name, const std::string& subdirectory,
                                         const char* domain);

    // Locales. The installed list may be the host's own list object: changes
    // the host makes to it are seen at once.
    _ZOVStringList* installedLocales();  // never NULL; no reference for the caller
    ZOVStatus setLocale(const std::string& locale);  // ZOV_ERR_UNAVAILABLE when not installed
    ZOVStatus setInstalledLocales(_ZOVStringList* list);  // list not NULL

private:
    explicit _ZOVConfigurationService(const std::string& fullPath);
    ~_ZOVConfigurationService() override;

    // Writes one line of the service under "config".
    template <class... Args>
    void log(int32_t level, const char* argsFormat, const char* format, Args... args) const {
        logger->log("config", level, argsFormat, format, args...);
    }
    bool fileAnswers(std::string& out, const std::string& key, const char* domain, const std::string& code);
    // The first of the driver's and then the application's payload that holds key.
    std::string payloadsValue(const char* key) const;

    static _ZOVConfigurationService* defaultService;

    // The default logging service and the process NLX service (plain or
    // threaded), each with one reference for the service's life, given back
    // also when construction fails part way.
    ZOVHeldReference<_ZOVLoggingService> logger;
    ZOVHeldReference<_ZOVNLXService> nlx;
    std::string emptyString;
    std::string vmbDirectoryCache;
    bool fileBased = true;
    ConfigFile configFile;
    std::string baseConfigPath_;
    std::string appPayloadCode_;
    std::string driverPayloadCode_;
    std::vector<std::string> parlixCodes;
    std::string updaterCodeCache;
    std::map<std::string, std::string> zovConfigPaths;
    std::map<std::string, std::string> zovConfigRelativePaths;
    std::map<std::string, std::string> zovConfigInstallPaths;
    std::string applicationPath_;
    std::string applicationDirectoryCache;
    std::map<std::string, std::string> zovDirectoryPaths;
    std::string locale_;
    _ZOVStringList* installedLocaleList = nullptr;
    int64_t installDate_ = 0;
};
