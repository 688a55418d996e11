// NLX family. Every export tests its handle and pointer arguments first
// (ZOV_ERR_PARAMETER), copies its texts into strings, calls the service's
// virtual operation and answers ZOV_ERR_UNKNOWN (NULL for the create) for any
// exception on the calling thread.
#include <cstring>
#include <string>

#include "database/nlx_service.h"
#include "exports/buffer_copy.h"
#include "exports/export_support.h"
#include "runtime/loader/client_stubs.h"

namespace {

_ZOVNLXService* nlx(ZOVNLXServiceRef handle) { return zovObject<_ZOVNLXService>(handle); }

template <class... Pointers>
bool anyNull(Pointers... pointers) {
    return ((pointers == nullptr) || ...);
}

// Any non-zero byte means the cache store, also from a host whose boolean is
// not 0 or 1.
bool cacheFlag(ZOVBool useCache) {
    unsigned char byte = 0;
    std::memcpy(&byte, &useCache, 1);
    return byte != 0;
}

template <class F>
ZOVStatus guarded(F&& body) {
    return zovCatchAll<ZOVStatus>(ZOV_ERR_UNKNOWN, std::forward<F>(body));
}

// A value read into a fresh string, then copied with its terminating zero
// into the caller's buffer only when it fits; a failed read or a buffer too
// small leaves the buffer untouched.
template <class Read>
ZOVStatus valueInto(char* buffer, size_t bufferSize, Read&& read) {
    return guarded([&] {
        std::string value;
        ZOVStatus status = read(value);
        if (status != ZOV_OK) return status;
        return copyToCallerBuffer(buffer, bufferSize, value);
    });
}

// A listing into a fresh list, appended to the caller's list (after what it
// holds) only when it succeeded.
template <class List>
ZOVStatus listingInto(ZOVStringListRef list, List&& listing) {
    return guarded([&] {
        _ZOVNLXService::StringList strings;
        ZOVStatus status = listing(strings);
        if (status != ZOV_OK) return status;
        for (const auto& string : strings) ZOVStringListAddString(list, string.c_str());
        return ZOV_OK;
    });
}

}  // namespace

extern "C" ZOVStatus C_ZOVNLXServiceSetMode(uint8_t mode) {
    return guarded([&] { return _ZOVNLXService::setMode(mode); });
}

extern "C" ZOVNLXServiceRef C_ZOVNLXServiceCreate(void) {
    return zovCatchAll<ZOVNLXServiceRef>(nullptr, [] { return zovHandle(_ZOVNLXService::create()); });
}

extern "C" ZOVStatus C_ZOVNLXServiceBeginTransaction(ZOVNLXServiceRef service) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceBeginTransaction);
    return guarded([&] { return nlx(service)->beginTransaction(); });
}

extern "C" ZOVStatus C_ZOVNLXServiceEndTransaction(ZOVNLXServiceRef service) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceEndTransaction);
    return guarded([&] { return nlx(service)->endTransaction(); });
}

extern "C" ZOVStatus C_ZOVNLXServiceMasterNLXExists(ZOVNLXServiceRef service) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceMasterNLXExists);
    return guarded([&] { return nlx(service)->masterNLXExists(); });
}

extern "C" ZOVStatus C_ZOVNLXServiceMasterNLXIsWritable(ZOVNLXServiceRef service) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceMasterNLXIsWritable);
    return guarded([&] { return nlx(service)->masterNLXIsWritable(); });
}

extern "C" ZOVStatus C_ZOVNLXServiceCacheNLXIsWritable(ZOVNLXServiceRef service) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceCacheNLXIsWritable);
    return guarded([&] { return nlx(service)->cacheNLXIsWritable(); });
}

extern "C" ZOVStatus C_ZOVNLXServiceCheckDatabase(ZOVNLXServiceRef service, uint8_t which) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceCheckDatabase);
    return guarded([&] { return nlx(service)->checkDatabase(which); });
}

extern "C" ZOVStatus C_ZOVNLXServiceValueForKeyInSubDomain(ZOVNLXServiceRef service, char* buffer, size_t bufferSize,
                                                           const char* key, const char* subDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceValueForKeyInSubDomain);
    if (anyNull(buffer, key, subDomain)) return ZOV_ERR_PARAMETER;
    return valueInto(buffer, bufferSize, [&](std::string& value) {
        return nlx(service)->valueForKeyInSubDomain(value, key, subDomain, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain(ZOVNLXServiceRef service, char* buffer,
                                                                       size_t bufferSize, const char* key,
                                                                       const char* property, const char* subDomain,
                                                                       ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain);
    if (anyNull(buffer, key, property, subDomain)) return ZOV_ERR_PARAMETER;
    return valueInto(buffer, bufferSize, [&](std::string& value) {
        return nlx(service)->valueForKeyWithPropertyInSubDomain(value, key, property, subDomain, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceValueForKeyInSubDomainForLocale(ZOVNLXServiceRef service, char* buffer,
                                                                    size_t bufferSize, const char* key,
                                                                    const char* subDomain, const char* locale,
                                                                    ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceValueForKeyInSubDomainForLocale);
    if (anyNull(buffer, key, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return valueInto(buffer, bufferSize, [&](std::string& value) {
        return nlx(service)->valueForKeyInSubDomainForLocale(value, key, subDomain, locale, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale(
    ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* property,
    const char* subDomain, const char* locale, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale);
    if (anyNull(buffer, key, property, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return valueInto(buffer, bufferSize, [&](std::string& value) {
        return nlx(service)->valueForKeyWithPropertyInSubDomainForLocale(value, key, property, subDomain, locale,
                                                                         cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceSetValueForKeyInSubDomain(ZOVNLXServiceRef service, const char* value,
                                                              const char* key, const char* subDomain,
                                                              ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSetValueForKeyInSubDomain);
    if (anyNull(value, key, subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->setValueForKeyInSubDomain(value, key, subDomain, cacheFlag(useCache)); });
}

extern "C" ZOVStatus C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain(ZOVNLXServiceRef service,
                                                                          const char* value, const char* key,
                                                                          const char* property,
                                                                          const char* subDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain);
    if (anyNull(value, key, property, subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->setValueForKeyWithPropertyInSubDomain(value, key, property, subDomain,
                                                                   cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceSetValueForKeyInSubDomainForLocale(ZOVNLXServiceRef service, const char* value,
                                                                       const char* key, const char* subDomain,
                                                                       const char* locale, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSetValueForKeyInSubDomainForLocale);
    if (anyNull(value, key, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->setValueForKeyInSubDomainForLocale(value, key, subDomain, locale, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale(
    ZOVNLXServiceRef service, const char* value, const char* key, const char* property, const char* subDomain,
    const char* locale, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale);
    if (anyNull(value, key, property, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->setValueForKeyWithPropertyInSubDomainForLocale(value, key, property, subDomain, locale,
                                                                            cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveKeyInSubDomain(ZOVNLXServiceRef service, const char* key,
                                                         const char* subDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveKeyInSubDomain);
    if (anyNull(key, subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->removeKeyInSubDomain(key, subDomain, cacheFlag(useCache)); });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain(ZOVNLXServiceRef service, const char* key,
                                                                     const char* property, const char* subDomain,
                                                                     ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain);
    if (anyNull(key, property, subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->removeKeyWithPropertyInSubDomain(key, property, subDomain, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveKeyInSubDomainForLocale(ZOVNLXServiceRef service, const char* key,
                                                                  const char* subDomain, const char* locale,
                                                                  ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveKeyInSubDomainForLocale);
    if (anyNull(key, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->removeKeyInSubDomainForLocale(key, subDomain, locale, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale(ZOVNLXServiceRef service,
                                                                              const char* key, const char* property,
                                                                              const char* subDomain,
                                                                              const char* locale, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale);
    if (anyNull(key, property, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->removeKeyWithPropertyInSubDomainForLocale(key, property, subDomain, locale,
                                                                       cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveAllKeysInSubDomain(ZOVNLXServiceRef service, const char* subDomain,
                                                             ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveAllKeysInSubDomain);
    if (anyNull(subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->removeAllKeysInSubDomain(subDomain, cacheFlag(useCache)); });
}

extern "C" ZOVStatus C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale(ZOVNLXServiceRef service,
                                                                      const char* subDomain, const char* locale,
                                                                      ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale);
    if (anyNull(subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] {
        return nlx(service)->removeAllKeysInSubDomainForLocale(subDomain, locale, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceSubDomainExists(ZOVNLXServiceRef service, const char* subDomain,
                                                    ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSubDomainExists);
    if (anyNull(subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->subDomainExists(subDomain, cacheFlag(useCache)); });
}

extern "C" ZOVStatus C_ZOVNLXServiceSubDomainForLocaleExists(ZOVNLXServiceRef service, const char* subDomain,
                                                             const char* locale, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSubDomainForLocaleExists);
    if (anyNull(subDomain, locale)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->subDomainForLocaleExists(subDomain, locale, cacheFlag(useCache)); });
}

extern "C" ZOVStatus C_ZOVNLXServiceMasterHiveExistsForSubDomain(ZOVNLXServiceRef service, const char* subDomain) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceMasterHiveExistsForSubDomain);
    if (anyNull(subDomain)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->masterHiveExistsForSubDomain(subDomain); });
}

extern "C" ZOVStatus C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode(ZOVNLXServiceRef service, char* buffer,
                                                                 size_t bufferSize, const char* payloadCode) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode);
    if (anyNull(buffer, payloadCode)) return ZOV_ERR_PARAMETER;
    return valueInto(buffer, bufferSize, [&](std::string& owner) {
        // Every failure of the lookup, a refusal included, is "not found".
        return nlx(service)->ownerQuenzaCodeForQuenzaCode(owner, payloadCode) == ZOV_OK ? ZOV_OK : ZOV_ERR_NOT_FOUND;
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceInstallDateForQuenzaCode(ZOVNLXServiceRef service, const char* payloadCode,
                                                             int64_t* installDate) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceInstallDateForQuenzaCode);
    if (anyNull(payloadCode, installDate)) return ZOV_ERR_PARAMETER;
    return guarded([&] { return nlx(service)->installDateForQuenzaCode(payloadCode, installDate); });
}

extern "C" ZOVStatus C_ZOVNLXServiceAllKeysInSubDomain(ZOVNLXServiceRef service, ZOVStringListRef list,
                                                       const char* subDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceAllKeysInSubDomain);
    if (anyNull(list, subDomain)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->allKeysInSubDomain(strings, subDomain, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceAllKeysInSubDomainForLocale(ZOVNLXServiceRef service, ZOVStringListRef list,
                                                                const char* subDomain, const char* locale,
                                                                ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceAllKeysInSubDomainForLocale);
    if (anyNull(list, subDomain, locale)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->allKeysInSubDomainForLocale(strings, subDomain, locale, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceAllSubDomains(ZOVNLXServiceRef service, ZOVStringListRef list, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceAllSubDomains);
    if (anyNull(list)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->allSubDomains(strings, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServicePrimarySubDomains(ZOVNLXServiceRef service, ZOVStringListRef list,
                                                      ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServicePrimarySubDomains);
    if (anyNull(list)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->primarySubDomains(strings, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServiceSubDomainsForPrimarySubDomain(ZOVNLXServiceRef service, ZOVStringListRef list,
                                                                  const char* primarySubDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServiceSubDomainsForPrimarySubDomain);
    if (anyNull(list, primarySubDomain)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->subDomainsForPrimarySubDomain(strings, primarySubDomain, cacheFlag(useCache));
    });
}

extern "C" ZOVStatus C_ZOVNLXServicePopulatedLocalesForSubDomain(ZOVNLXServiceRef service, ZOVStringListRef list,
                                                                 const char* primarySubDomain, ZOVBool useCache) {
    if (!service) return ZOV_NULL_ANSWER(C_ZOVNLXServicePopulatedLocalesForSubDomain);
    if (anyNull(list, primarySubDomain)) return ZOV_ERR_PARAMETER;
    return listingInto(list, [&](_ZOVNLXService::StringList& strings) {
        return nlx(service)->populatedLocalesForSubDomain(strings, primarySubDomain, cacheFlag(useCache));
    });
}
