// Key values, flags and codes.
#include <string>

#include "config/configuration_service.h"

namespace {

bool isPayloadAlias(const char* domain) {
    return !domain || !*domain || std::string(domain) == zov_domain::appPayload ||
           std::string(domain) == zov_domain::driverPayload;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

const char* const kParlixKeys[] = {"ParlixCode", "ParlixCode1", "ParlixCode2", "ParlixCode3", "ParlixCode4"};

}  // namespace

// The configuration file's answer for a key the database does not hold: the
// application's section for the payload domains, else the section of the
// whole domain text, then of its primary code.
bool _ZOVConfigurationService::fileAnswers(std::string& out, const std::string& key, const char* domain,
                                           const std::string& code) {
    const char* value = nullptr;
    if (isPayloadAlias(domain) || code == appPayloadCode_) {
        value = configFile.payloadValue(key.c_str());
    } else {
        value = configFile.otherValue(domain, key.c_str());
        if (!value) value = configFile.otherValue(_ZOVNLXService::primarySubDomain(domain).c_str(), key.c_str());
    }
    if (!value) return false;
    out = value;
    return true;
}

bool _ZOVConfigurationService::valueForKeyInLocale(std::string& out, const std::string& key,
                                                   const std::string& locale, const char* domain, bool useCache) {
    std::string code = resolveDomain(domain);
    if (nlx->valueForKeyInSubDomainForLocale(out, key, code, locale, useCache) == ZOV_OK) return true;
    if (isInstalled()) return false;
    return fileAnswers(out, key, domain, code);
}

bool _ZOVConfigurationService::valueForKey(std::string& out, const std::string& key, const char* domain,
                                           bool useCache) {
    return valueForKeyInLocale(out, key, std::string(), domain, useCache);
}

bool _ZOVConfigurationService::valueForKeyNoLocale(std::string& out, const std::string& key, const char* domain,
                                                   bool useCache) {
    std::string code = resolveDomain(domain);
    if (nlx->valueForKeyInSubDomain(out, key, code, useCache) == ZOV_OK) return true;
    if (isInstalled()) return false;
    return fileAnswers(out, key, domain, code);
}

bool _ZOVConfigurationService::setValueForKeyInLocale(const std::string& value, const std::string& key,
                                                      const std::string& locale, const char* domain,
                                                      bool useCache) {
    return nlx->setValueForKeyInSubDomainForLocale(value, key, resolveDomain(domain), locale, useCache) == ZOV_OK;
}

bool _ZOVConfigurationService::setValueForKey(const std::string& value, const std::string& key, const char* domain,
                                              bool useCache) {
    return setValueForKeyInLocale(value, key, std::string(), domain, useCache);
}

bool _ZOVConfigurationService::removeKeyInLocale(const std::string& key, const std::string& locale,
                                                 const char* domain, bool useCache) {
    return nlx->removeKeyInSubDomainForLocale(key, resolveDomain(domain), locale, useCache) == ZOV_OK;
}

bool _ZOVConfigurationService::removeKey(const std::string& key, const char* domain, bool useCache) {
    return removeKeyInLocale(key, std::string(), domain, useCache);
}

std::string _ZOVConfigurationService::payloadsValue(const char* key) const {
    std::string text;
    if (nlx->valueForKeyInSubDomain(text, key, driverPayloadCode_, false) != ZOV_OK)
        nlx->valueForKeyInSubDomain(text, key, appPayloadCode_, false);
    return text;
}

bool _ZOVConfigurationService::isAppAllowedtobeRelaunched() {
    if (fileBased) {
        const char* mode = configFile.reLaunchMode();
        return !mode || !contains(mode, "0");
    }
    return !contains(payloadsValue("ReLaunchMode"), "0");
}

bool _ZOVConfigurationService::isRegistrationSuppressed() {
    return contains(payloadsValue("Registration"), "Suppress");
}

bool _ZOVConfigurationService::isGrowlSuppressed() { return contains(payloadsValue("Growl"), "Suppress"); }

const std::string& _ZOVConfigurationService::updaterCode() {
    if (!updaterCodeCache.empty()) return updaterCodeCache;
    if (fileBased) {
        const char* code = configFile.updaterCode();
        updaterCodeCache = code ? code : "";
        return updaterCodeCache;
    }
    const std::pair<const char*, const std::string*> reads[] = {
        {"QuenzaUpdaterCodeV2", &driverPayloadCode_},
        {"QuenzaUpdaterCodeV2", &appPayloadCode_},
        {"QuenzaUpdaterCode", &driverPayloadCode_},
    };
    for (const auto& [key, code] : reads)
        if (nlx->valueForKeyInSubDomain(updaterCodeCache, key, *code, false) == ZOV_OK) break;
    return updaterCodeCache;
}

bool _ZOVConfigurationService::mediaTag(std::string& policy, std::string& detail) {
    std::string value;
    if (!valueForKey(value, "MediaTag", zov_domain::driverPayload, false)) {
        log(ZOV_LOG_INFO, "%s", "No media tag found for payload %s", driverPayloadCode_.c_str());
        log(ZOV_LOG_INFO, "%s", "Using default media policy %s", "RET");
        policy = "RET";
        return true;
    }
    policy = _ZOVNLXService::primarySubDomain(value);
    std::vector<std::string> parts = _ZOVNLXService::splitCompoundKey(value);
    if (!parts.empty()) detail = parts.front();
    return true;
}

const std::string& _ZOVConfigurationService::productName(std::string& out, uint32_t index) {
    out.clear();
    std::string key = "TOLV_APP";
    if (index != noIndex) key += "_" + std::to_string(static_cast<int32_t>(index));
    if (!valueForKey(out, key, zov_domain::driverPayload, false) || out.empty()) {
        out.clear();
        valueForKeyNoLocale(out, "TOLV_APP", zov_domain::driverPayload, false);
    }
    if (out.empty()) out = "Product";
    return out;
}

size_t _ZOVConfigurationService::parlixCodeCount() {
    if (!parlixCodes.empty()) return parlixCodes.size();
    if (fileBased) {
        for (uint32_t i = 0, count = configFile.parlixCodeCount(); i < count; ++i)
            if (const char* code = configFile.parlixCodeAtIndex(i)) parlixCodes.push_back(code);
    } else {
        for (const char* key : kParlixKeys) {
            std::string code;
            if (nlx->valueForKeyInSubDomain(code, key, driverPayloadCode_, false) != ZOV_OK) break;
            parlixCodes.push_back(code);
        }
    }
    return parlixCodes.size();
}

const std::string& _ZOVConfigurationService::parlixCodeAtIndex(size_t index) {
    if (index >= parlixCodeCount()) return emptyString;
    return parlixCodes[index];
}
