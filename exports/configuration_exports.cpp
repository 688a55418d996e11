// Configuration family. Exceptions are not caught: one that a service
// operation throws reaches the caller.
#include <string>

#include "config/configuration_service.h"
#include "exports/buffer_copy.h"
#include "exports/export_support.h"
#include "runtime/logging/log_line.h"
#include "runtime/string_list.h"

namespace {

_ZOVConfigurationService* config(ZOVConfigurationServiceRef handle) {
    return zovObject<_ZOVConfigurationService>(handle);
}

// A string of the service handed out as a pointer into it: NULL when empty.
const char* pointerInto(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

ZOVStatus valueIntoBuffer(bool found, const std::string& value, char* buffer, size_t bufferSize) {
    if (!found) return ZOV_ERR_NOT_FOUND;
    return copyToCallerBuffer(buffer, bufferSize, value);
}

ZOVStatus doneOrNotFound(bool done) { return done ? ZOV_OK : ZOV_ERR_NOT_FOUND; }

std::string orEmpty(const char* text) { return text ? text : ""; }

// A resource path into the caller's buffer; one that does not fit is reported
// on the debugger output.
ZOVStatus resourceIntoBuffer(ZOVStatus found, const std::string& path, char* buffer, size_t bufferSize) {
    if (found != ZOV_OK) return found;
    ZOVStatus status = copyToCallerBuffer(buffer, bufferSize, path);
    if (status == ZOV_ERR_BUFFER_TOO_SMALL) debugPrint("config", "insufficient buffer size for resource path");
    return status;
}

}  // namespace

extern "C" ZOVConfigurationServiceRef C_ZOVConfigurationServiceCreate(const char* path) {
    _ZOVConfigurationService* service = _ZOVConfigurationService::create(path);
    return service ? zovHandle(service) : nullptr;
}

extern "C" void C_ZOVConfigurationServiceSetDefaultConfigurationService(ZOVConfigurationServiceRef handle) {
    _ZOVConfigurationService::setDefaultConfigurationService(handle ? config(handle) : nullptr);
}

extern "C" ZOVBool C_ZOVConfigurationServiceIsInstalled(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceIsInstalled);
    return config(handle)->isInstalled();
}

extern "C" int64_t C_ZOVConfigurationServiceInstallDate(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceInstallDate);
    return config(handle)->installDate();
}

extern "C" const char* C_ZOVConfigurationServiceAppPayloadCode(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceAppPayloadCode);
    return pointerInto(config(handle)->appPayloadCode());
}

extern "C" const char* C_ZOVConfigurationServiceDriverPayloadCode(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceDriverPayloadCode);
    return pointerInto(config(handle)->driverPayloadCode());
}

extern "C" const char* C_ZOVConfigurationServiceBaseConfigPath(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceBaseConfigPath);
    return pointerInto(config(handle)->baseConfigPath());
}

extern "C" ZOVStatus C_ZOVConfigurationServiceValueForKey(ZOVConfigurationServiceRef handle, char* buffer,
                                                          size_t bufferSize, const char* key, const char* domain,
                                                          ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceValueForKey);
    if (!key) return ZOV_ERR_PARAMETER;
    std::string value;
    bool found = config(handle)->valueForKey(value, key, domain, useCache);
    return valueIntoBuffer(found, value, buffer, bufferSize);
}

extern "C" ZOVStatus C_ZOVConfigurationServiceValueForKeyInLocale(ZOVConfigurationServiceRef handle, char* buffer,
                                                                  size_t bufferSize, const char* key,
                                                                  const char* locale, const char* domain,
                                                                  ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceValueForKeyInLocale);
    if (!key || !locale) return ZOV_ERR_PARAMETER;
    std::string value;
    bool found = config(handle)->valueForKeyInLocale(value, key, locale, domain, useCache);
    return valueIntoBuffer(found, value, buffer, bufferSize);
}

extern "C" ZOVStatus C_ZOVConfigurationServiceSetValueForKey(ZOVConfigurationServiceRef handle, const char* value,
                                                             const char* key, const char* domain,
                                                             ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceSetValueForKey);
    if (!value || !key) return ZOV_ERR_PARAMETER;
    return doneOrNotFound(config(handle)->setValueForKey(value, key, domain, useCache));
}

extern "C" ZOVStatus C_ZOVConfigurationServiceSetValueForKeyInLocale(ZOVConfigurationServiceRef handle,
                                                                     const char* value, const char* key,
                                                                     const char* locale, const char* domain,
                                                                     ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceSetValueForKeyInLocale);
    if (!value || !key || !locale) return ZOV_ERR_PARAMETER;
    return doneOrNotFound(config(handle)->setValueForKeyInLocale(value, key, locale, domain, useCache));
}

extern "C" ZOVStatus C_ZOVConfigurationServiceRemoveKey(ZOVConfigurationServiceRef handle, const char* key,
                                                        const char* domain, ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceRemoveKey);
    if (!key) return ZOV_ERR_PARAMETER;
    return doneOrNotFound(config(handle)->removeKey(key, domain, useCache));
}

extern "C" ZOVStatus C_ZOVConfigurationServiceRemoveKeyInLocale(ZOVConfigurationServiceRef handle, const char* key,
                                                                const char* locale, const char* domain,
                                                                ZOVBool useCache) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceRemoveKeyInLocale);
    if (!key || !locale) return ZOV_ERR_PARAMETER;
    return doneOrNotFound(config(handle)->removeKeyInLocale(key, locale, domain, useCache));
}

extern "C" ZOVBool C_ZOVConfigurationIsAppAllowedtobeRelaunched(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationIsAppAllowedtobeRelaunched);
    return config(handle)->isAppAllowedtobeRelaunched();
}

extern "C" ZOVBool C_ZOVConfigurationIsRegistrationSuppressed(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationIsRegistrationSuppressed);
    return config(handle)->isRegistrationSuppressed();
}

extern "C" ZOVBool C_ZOVConfigurationIsGrowlSuppressed(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationIsGrowlSuppressed);
    return config(handle)->isGrowlSuppressed();
}

extern "C" const char* C_ZOVConfigurationServiceUpdaterCode(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceUpdaterCode);
    return pointerInto(config(handle)->updaterCode());
}

extern "C" uint64_t C_ZOVConfigurationServiceParlixCodeCount(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceParlixCodeCount);
    return config(handle)->parlixCodeCount();
}

extern "C" const char* C_ZOVConfigurationServiceParlixCodeAtIndex(ZOVConfigurationServiceRef handle,
                                                                  uint64_t index) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceParlixCodeAtIndex);
    return pointerInto(config(handle)->parlixCodeAtIndex(index));
}

// The policy and then the detail, each with its zero, one after the other in
// the caller's 128 bytes; a part that does not fit answers NULL.
extern "C" char* C_ZOVConfigurationServiceMediaTag(ZOVConfigurationServiceRef handle, char* buffer,
                                                   char** policyOut, char** detailOut) {
    if (!handle || !buffer) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceMediaTag);
    constexpr size_t kMediaTagSize = 128;
    std::string policy, detail;
    config(handle)->mediaTag(policy, detail);
    char* policyAt = copyStringPadded(buffer, kMediaTagSize, policy.c_str(), policy.size());
    char* detailAt = nullptr;
    if (policyAt) {
        size_t used = policy.size() + 1;
        detailAt = copyStringPadded(buffer + used, kMediaTagSize - used, detail.c_str(), detail.size());
    }
    if (policyOut) *policyOut = policyAt;
    if (detailOut) *detailOut = detailAt;
    return policyAt;
}

extern "C" ZOVStatus C_ZOVConfigurationServiceProductName(ZOVConfigurationServiceRef handle, uint32_t index,
                                                          char* buffer, size_t bufferSize) {
    if (!buffer || bufferSize == 0) return ZOV_ERR_BUFFER_TOO_SMALL;
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceProductName);
    std::string name;
    config(handle)->productName(name, index);
    copyStringPadded(buffer, bufferSize, name.c_str(), name.size());
    return ZOV_OK;
}

extern "C" void C_ZOVConfigurationServiceSetApplicationPath(ZOVConfigurationServiceRef handle, const char* path) {
    if (!handle || !path) return;
    config(handle)->setApplicationPath(path);
}

extern "C" const char* C_ZOVConfigurationServiceApplicationPath(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceApplicationPath);
    return pointerInto(config(handle)->applicationPath());
}

extern "C" const char* C_ZOVConfigurationServiceApplicationDirectoryPath(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceApplicationDirectoryPath);
    return pointerInto(config(handle)->applicationDirectoryPath());
}

extern "C" const char* C_ZOVConfigurationServiceZOVConfigPath(ZOVConfigurationServiceRef handle, const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceZOVConfigPath);
    return pointerInto(config(handle)->zovConfigPath(domain));
}

extern "C" const char* C_ZOVConfigurationServiceZOVConfigRelativePath(ZOVConfigurationServiceRef handle,
                                                                      const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceZOVConfigRelativePath);
    return pointerInto(config(handle)->zovConfigRelativePath(domain));
}

extern "C" const char* C_ZOVConfigurationServiceZOVConfigInstallPath(ZOVConfigurationServiceRef handle,
                                                                     const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceZOVConfigInstallPath);
    return pointerInto(config(handle)->zovConfigInstallPath(domain));
}

extern "C" const char* C_ZOVConfigurationServiceZOVDirectoryPath(ZOVConfigurationServiceRef handle,
                                                                 const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceZOVDirectoryPath);
    return pointerInto(config(handle)->zovDirectoryPath(domain));
}

extern "C" ZOVStatus C_ZOVConfigurationServicePathForResource(ZOVConfigurationServiceRef handle, char* buffer,
                                                              size_t bufferSize, const char* name,
                                                              const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServicePathForResource);
    if (!buffer || !name) return ZOV_ERR_PARAMETER;
    std::string path;
    return resourceIntoBuffer(config(handle)->pathForResource(path, name, domain), path, buffer, bufferSize);
}

extern "C" ZOVStatus C_ZOVConfigurationServicePathForLocalizedResource(ZOVConfigurationServiceRef handle,
                                                                       char* buffer, size_t bufferSize,
                                                                       const char* locale, const char* name,
                                                                       const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServicePathForLocalizedResource);
    if (!buffer || !name) return ZOV_ERR_PARAMETER;
    std::string path;
    ZOVStatus status = config(handle)->pathForLocalizedResource(path, orEmpty(locale), name, domain);
    return resourceIntoBuffer(status, path, buffer, bufferSize);
}

extern "C" ZOVStatus C_ZOVConfigurationServicePathForResourceInDirectory(ZOVConfigurationServiceRef handle,
                                                                         char* buffer, size_t bufferSize,
                                                                         const char* name, const char* subdirectory,
                                                                         const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServicePathForResourceInDirectory);
    if (!buffer || !name) return ZOV_ERR_PARAMETER;
    std::string path;
    ZOVStatus status = config(handle)->pathForResourceInDirectory(path, name, orEmpty(subdirectory), domain);
    return resourceIntoBuffer(status, path, buffer, bufferSize);
}

extern "C" ZOVStatus C_ZOVConfigurationServicePathForLocalizedResourceInDirectory(
    ZOVConfigurationServiceRef handle, char* buffer, size_t bufferSize, const char* locale, const char* name,
    const char* subdirectory, const char* domain) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServicePathForLocalizedResourceInDirectory);
    if (!buffer || !name) return ZOV_ERR_PARAMETER;
    std::string path;
    ZOVStatus status =
        config(handle)->pathForLocalizedResourceInDirectory(path, orEmpty(locale), name, orEmpty(subdirectory), domain);
    return resourceIntoBuffer(status, path, buffer, bufferSize);
}

extern "C" const char* C_ZOVConfigurationServiceLocale(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceLocale);
    return pointerInto(config(handle)->locale());
}

extern "C" const char* C_ZOVConfigurationGetRunningLocale(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationGetRunningLocale);
    return config(handle)->locale().c_str();
}

extern "C" ZOVStatus C_ZOVConfigurationServiceSetLocale(ZOVConfigurationServiceRef handle, const char* locale) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceSetLocale);
    if (!locale) return ZOV_ERR_PARAMETER;
    return config(handle)->setLocale(locale);
}

extern "C" ZOVStatus C_ZOVConfigurationServiceSetInstalledLocales(ZOVConfigurationServiceRef handle,
                                                                  ZOVStringListRef locales) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceSetInstalledLocales);
    if (!locales) return ZOV_ERR_PARAMETER;
    return config(handle)->setInstalledLocales(zovObject<_ZOVStringList>(locales));
}

extern "C" ZOVStringListRef C_ZOVConfigurationServiceInstalledLocales(ZOVConfigurationServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVConfigurationServiceInstalledLocales);
    return zovHandle(config(handle)->installedLocales());
}
