// The database operations of the NLX service. Each opens the sessions it needs
// by its store rule, calls the library, logs what failed, closes the sessions
// (a transaction keeps its own open) and answers the mapped raw result.
// Operations built on others call them directly, never through the virtual
// table, so that a threaded service's worker never reaches a forwarding one.
#include <set>
#include <sstream>

#include "database/nlx_library_call.h"
#include "runtime/logging/logging_service.h"

namespace {

constexpr const char* kCategory = "NLXService";
const std::string kProbeSubdomain = "__NLX_SD";
const std::string kProbeKey = "__NLX_TK";
const std::string kProbeValue = "__NLX_TV";
const std::string kDriverPayloadKey = "DefaultDriverPayload";
const std::string kInstallDateKey = "InstallDate";

// Strings of a NULL-terminated array that the library handed out; a success
// without an array lists nothing.
void appendArray(char** array, _ZOVNLXService::StringList& list) {
    for (char** entry = array; entry && *entry; ++entry) list.emplace_back(*entry);
}

// A subdomain exists in a store only while it holds a key, so the library
// answers "not found" for the keys of a subdomain without any. To the
// listings and to removing all keys that is a listing of no keys; only the
// master-hive test tells the two apart.
int32_t listedKeys(NLXSession session, int32_t raw) {
    return raw == nlx_raw::notFound && session ? nlx_raw::ok : raw;
}

}  // namespace

NLXSession _ZOVNLXService::openWriteSession(bool useCache) {
    return useCache ? openCacheSession() : openMasterSession(false);
}

ZOVStatus _ZOVNLXService::masterNLXExists() {
    int32_t raw = nlx_raw::ok;
    NLXSession session = openMasterSession(false, &raw);
    if (!session) return failedOpenStatus(raw);
    closeSession(session);
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::failedOpenStatus(int32_t raw) {
    ZOVStatus status = mapResult(raw);
    return status == ZOV_OK ? ZOV_ERR_NO_SESSION : status;
}

ZOVStatus _ZOVNLXService::masterNLXIsWritable() { return probeWritable(false); }

ZOVStatus _ZOVNLXService::cacheNLXIsWritable() { return probeWritable(true); }

ZOVStatus _ZOVNLXService::probeWritable(bool cache) {
    int32_t raw = nlx_raw::ok;
    NLXSession session = cache ? openCacheSession(&raw) : openMasterSession(false, &raw);
    // A store that does not open takes no write: the failed open's status.
    if (!session) return failedOpenStatus(raw);
    closeSession(session);
    ZOVStatus status = _ZOVNLXService::setValueForKeyInSubDomain(kProbeValue, kProbeKey, kProbeSubdomain, cache);
    if (status != ZOV_OK) return status;
    // Every probe of a store writes and removes the same key, so an
    // overlapping probe (another thread or process) may remove it between our
    // write and our removal. The store took our write all the same, and the
    // last removal leaves nothing behind.
    return removeKey(kProbeKey, kProbeSubdomain, cache, RemovedKeyMayBeGone::yes);
}

ZOVStatus _ZOVNLXService::checkDatabase(uint8_t which) {
    int32_t raw = nlx_raw::ok;
    NLXSession session = nullptr;
    if (which == 0) {
        session = openMasterSession(true, &raw);
    } else if (which == 1) {
        session = openCacheSession(&raw);
    } else {
        return ZOV_ERR_PARAMETER;
    }
    if (!session) return failedOpenStatus(raw);
    closeSession(session);
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::valueForKeyInSubDomain(std::string& value, const std::string& key,
                                                 const std::string& subdomain, bool useCache) {
    bool cacheRead = useCache;
    NLXSession session = openReadSession(cacheRead);
    char* found = nullptr;
    int32_t raw = callLibrary<nlx_library::GetDomainData>(session, nlx_library::domainData, subdomain.c_str(),
                                                          key.c_str(), &found);
    if (raw == nlx_raw::notFound) {
        logger->log(kCategory, 5, nullptr, "No value for key [%s] in hive [%s] in %s.", key.c_str(),
                    subdomain.c_str(), cacheRead ? "cache" : "master");
    } else if (raw != nlx_raw::ok) {
        logger->log(kCategory, 5, nullptr, "Failed to read value for key [%s] in hive [%s]: %s", key.c_str(),
                    subdomain.c_str(), errorText(raw));
    } else {
        value = found ? found : "";
    }
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::valueForKeyWithPropertyInSubDomain(std::string& value, const std::string& key,
                                                             const std::string& property,
                                                             const std::string& subdomain, bool useCache) {
    return _ZOVNLXService::valueForKeyInSubDomain(value, joinCompoundKey(key, property), subdomain, useCache);
}

ZOVStatus _ZOVNLXService::valueForKeyInSubDomainForLocale(std::string& value, const std::string& key,
                                                          const std::string& subdomain, const std::string& locale,
                                                          bool useCache) {
    return _ZOVNLXService::valueForKeyInSubDomain(value, key, joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::valueForKeyWithPropertyInSubDomainForLocale(std::string& value, const std::string& key,
                                                                      const std::string& property,
                                                                      const std::string& subdomain,
                                                                      const std::string& locale, bool useCache) {
    return _ZOVNLXService::valueForKeyInSubDomain(value, joinCompoundKey(key, property),
                                                  joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::setValueForKeyInSubDomain(const std::string& value, const std::string& key,
                                                    const std::string& subdomain, bool useCache) {
    NLXSession session = openWriteSession(useCache);
    int32_t raw = callLibrary<nlx_library::SetDomainData>(session, nlx_library::domainData, subdomain.c_str(),
                                                          key.c_str(), value.c_str());
    if (raw != nlx_raw::ok) {
        logger->log(kCategory, 5, nullptr, "Failed to set value %s for key [%s] in hive [%s]: %s", value.c_str(),
                    key.c_str(), subdomain.c_str(), errorText(raw));
    }
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::setValueForKeyWithPropertyInSubDomain(const std::string& value, const std::string& key,
                                                                const std::string& property,
                                                                const std::string& subdomain, bool useCache) {
    return _ZOVNLXService::setValueForKeyInSubDomain(value, joinCompoundKey(key, property), subdomain, useCache);
}

ZOVStatus _ZOVNLXService::setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                             const std::string& subdomain,
                                                             const std::string& locale, bool useCache) {
    return _ZOVNLXService::setValueForKeyInSubDomain(value, key, joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::setValueForKeyWithPropertyInSubDomainForLocale(const std::string& value,
                                                                         const std::string& key,
                                                                         const std::string& property,
                                                                         const std::string& subdomain,
                                                                         const std::string& locale, bool useCache) {
    return _ZOVNLXService::setValueForKeyInSubDomain(value, joinCompoundKey(key, property),
                                                     joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::removeKeyInSubDomain(const std::string& key, const std::string& subdomain,
                                               bool useCache) {
    return removeKey(key, subdomain, useCache, RemovedKeyMayBeGone::no);
}

ZOVStatus _ZOVNLXService::removeKey(const std::string& key, const std::string& subdomain, bool useCache,
                                    RemovedKeyMayBeGone mayBeGone) {
    NLXSession session = openWriteSession(useCache);
    int32_t raw = callLibrary<nlx_library::RemoveDomainData>(session, nlx_library::domainData, subdomain.c_str(),
                                                             key.c_str());
    if (raw == nlx_raw::notFound && session && mayBeGone == RemovedKeyMayBeGone::yes) raw = nlx_raw::ok;
    if (raw != nlx_raw::ok) {
        logger->log(kCategory, 3, nullptr, "Failed to remove key [%s] in hive [%s]: %s", key.c_str(),
                    subdomain.c_str(), errorText(raw));
    }
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::removeKeyWithPropertyInSubDomain(const std::string& key, const std::string& property,
                                                           const std::string& subdomain, bool useCache) {
    return _ZOVNLXService::removeKeyInSubDomain(joinCompoundKey(key, property), subdomain, useCache);
}

ZOVStatus _ZOVNLXService::removeKeyInSubDomainForLocale(const std::string& key, const std::string& subdomain,
                                                        const std::string& locale, bool useCache) {
    return _ZOVNLXService::removeKeyInSubDomain(key, joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::removeKeyWithPropertyInSubDomainForLocale(const std::string& key,
                                                                    const std::string& property,
                                                                    const std::string& subdomain,
                                                                    const std::string& locale, bool useCache) {
    return _ZOVNLXService::removeKeyInSubDomain(joinCompoundKey(key, property), joinCompoundKey(subdomain, locale),
                                                useCache);
}

int32_t _ZOVNLXService::listKeysToRemove(NLXSession session, const std::string& subdomain, char**& keys) {
    int32_t raw = listedKeys(
        session, callLibrary<nlx_library::GetDomainDataKeys>(session, nlx_library::domainData, subdomain.c_str(), &keys));
    if (raw != nlx_raw::ok) {
        logger->log(kCategory, 3, "%s %s", "Failed to remove all keys in hive [%s]: %s", subdomain.c_str(),
                    errorText(raw));
    }
    return raw;
}

ZOVStatus _ZOVNLXService::removeAllKeysInSubDomain(const std::string& subdomain, bool useCache) {
    NLXSession session = openWriteSession(useCache);
    char** keys = nullptr;
    int32_t raw = listKeysToRemove(session, subdomain, keys);
    if (raw != nlx_raw::ok) {
        closeSession(session);
        return mapResult(raw);
    }
    // The array stays readable until the session is closed, after the removals.
    int32_t lastFailure = nlx_raw::ok;
    for (char** key = keys; key && *key; ++key) {
        int32_t removed =
            callLibrary<nlx_library::RemoveDomainData>(session, nlx_library::domainData, subdomain.c_str(), *key);
        if (removed != nlx_raw::ok) lastFailure = removed;
    }
    closeSession(session);
    return mapResult(lastFailure);
}

ZOVStatus _ZOVNLXService::removeAllKeysInSubDomainForLocale(const std::string& subdomain, const std::string& locale,
                                                            bool useCache) {
    const std::string compound = joinCompoundKey(subdomain, locale);
    // The keys come from the store the removals go to: a read would fall back
    // to the cache when the master store does not open, and report as removed
    // keys that were never looked at.
    NLXSession session = openWriteSession(useCache);
    char** listed = nullptr;
    int32_t raw = listKeysToRemove(session, compound, listed);
    StringList keys;
    if (raw == nlx_raw::ok) appendArray(listed, keys);
    closeSession(session);
    if (raw != nlx_raw::ok) return mapResult(raw);
    ZOVStatus lastFailure = ZOV_OK;
    for (const auto& key : keys) {
        ZOVStatus removed = _ZOVNLXService::removeKeyInSubDomain(key, compound, useCache);
        if (removed != ZOV_OK) lastFailure = removed;
    }
    return lastFailure;
}

ZOVStatus _ZOVNLXService::allKeysInSubDomain(StringList& list, const std::string& subdomain, bool useCache) {
    NLXSession session = openReadSession(useCache);
    if (!session) return ZOV_ERR_NO_SESSION;
    char** keys = nullptr;
    int32_t raw = listedKeys(
        session, callLibrary<nlx_library::GetDomainDataKeys>(session, nlx_library::domainData, subdomain.c_str(), &keys));
    if (raw == nlx_raw::ok) appendArray(keys, list);
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::allKeysInSubDomainForLocale(StringList& list, const std::string& subdomain,
                                                      const std::string& locale, bool useCache) {
    return _ZOVNLXService::allKeysInSubDomain(list, joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::allSubDomains(StringList& list, bool useCache) {
    NLXSession session = openReadSession(useCache);
    if (!session) return ZOV_ERR_NO_SESSION;
    char** subdomains = nullptr;
    int32_t raw = callLibrary<nlx_library::GetDomainDataSubdomains>(session, nlx_library::domainData, &subdomains);
    if (raw == nlx_raw::ok) appendArray(subdomains, list);
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::primarySubDomains(StringList& list, bool useCache) {
    NLXSession session = openReadSession(useCache);
    if (!session) return ZOV_ERR_NO_SESSION;
    char** subdomains = nullptr;
    int32_t raw = callLibrary<nlx_library::GetDomainDataSubdomains>(session, nlx_library::domainData, &subdomains);
    // std::string orders its bytes as unsigned values, a prefix first.
    std::set<std::string> primaries;
    if (raw == nlx_raw::ok) {
        for (char** entry = subdomains; entry && *entry; ++entry) primaries.insert(primarySubDomain(*entry));
    }
    list.assign(primaries.begin(), primaries.end());
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::subDomainsForPrimarySubDomain(StringList& list, const std::string& primary,
                                                        bool useCache) {
    StringList all;
    ZOVStatus status = _ZOVNLXService::allSubDomains(all, useCache);
    if (status != ZOV_OK) return status;
    for (auto& subdomain : all) {
        if (primarySubDomain(subdomain) == primary) list.push_back(std::move(subdomain));
    }
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::populatedLocalesForSubDomain(StringList& list, const std::string& primary,
                                                       bool useCache) {
    StringList subdomains;
    ZOVStatus status = _ZOVNLXService::subDomainsForPrimarySubDomain(subdomains, primary, useCache);
    if (status != ZOV_OK) return status;
    for (const auto& subdomain : subdomains) {
        for (auto& part : splitCompoundKey(subdomain)) list.push_back(std::move(part));
    }
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::subDomainExists(const std::string& subdomain, bool useCache) {
    StringList keys;
    ZOVStatus status = _ZOVNLXService::allKeysInSubDomain(keys, subdomain, useCache);
    if (status != ZOV_OK) return status;
    return keys.empty() ? ZOV_ERR_NOT_FOUND : ZOV_OK;
}

ZOVStatus _ZOVNLXService::subDomainForLocaleExists(const std::string& subdomain, const std::string& locale,
                                                   bool useCache) {
    return _ZOVNLXService::subDomainExists(joinCompoundKey(subdomain, locale), useCache);
}

ZOVStatus _ZOVNLXService::masterHiveExistsForSubDomain(const std::string& subdomain) {
    NLXSession session = openMasterSession(false);
    if (!session) return ZOV_ERR_NO_SESSION;
    char** keys = nullptr;
    int32_t raw =
        callLibrary<nlx_library::GetDomainDataKeys>(session, nlx_library::domainData, subdomain.c_str(), &keys);
    if (raw != nlx_raw::ok) {
        logger->log(kCategory, 5, nullptr, "No hive [%s] in master: %s", subdomain.c_str(), errorText(raw));
    }
    closeSession(session);
    return mapResult(raw);
}

ZOVStatus _ZOVNLXService::ownerQuenzaCodeForQuenzaCode(std::string& ownerCode, const std::string& code) {
    std::string found;
    if (_ZOVNLXService::valueForKeyInSubDomain(found, kDriverPayloadKey, code, false) != ZOV_OK) {
        return ZOV_ERR_NOT_FOUND;
    }
    ownerCode = found;
    logger->log(kCategory, 4, "%s", "found driver code %s", ownerCode.c_str());
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::installDateForQuenzaCode(const std::string& code, int64_t* installDate) {
    if (!installDate) return ZOV_ERR_PARAMETER;
    *installDate = -1;
    std::string value;
    if (_ZOVNLXService::valueForKeyInSubDomain(value, kInstallDateKey, code, false) != ZOV_OK) {
        return ZOV_ERR_NOT_FOUND;
    }
    // As a stream reads a number: white space, a sign, digits up to the first
    // other character; no digits or out of range leaves -1.
    std::istringstream in(value);
    long long date = 0;
    if (in >> date) *installDate = date;
    return ZOV_OK;
}
