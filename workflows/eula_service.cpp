#include "workflows/eula_service.h"

#include <zovservices.h>

#include <algorithm>

#include "config/configuration_service.h"
#include "database/nlx_service.h"
#include "runtime/loader/client_stubs.h"
#include "runtime/logging/logging_service.h"
#include "runtime/text.h"

namespace {

constexpr const char* acceptedKey = "EULA_ACCEPTED";
constexpr const char* phaseKey = "EULA_PHASE";
constexpr const char* languageKey = "EULA_LANGUAGE";
constexpr const char* installerText = "installer";
constexpr const char* launchText = "launch";
constexpr const char* defaultLanguage = "en_US";
constexpr size_t languageBufferSize = 6;

constexpr const char* folderNameKey = "EULAFolderName";
constexpr const char* defaultFolderName = "Legal";
constexpr const char* logCategory = "EULA";


// The record is per user: always the cache store.
constexpr bool inCache = true;

uint32_t stateFromText(const std::string& text) {
    if (text.empty() || text == "0") return EULA_STATE_NOT_ACCEPTED;
    if (text == "1") return EULA_STATE_ACCEPTED;
    if (text == "2") return 2;
    return EULA_STATE_UNKNOWN;
}

const char* stateText(uint32_t state) {
    if (state == EULA_STATE_ACCEPTED) return "1";
    if (state == 2) return "2";
    return "0";
}

const char* phaseText(uint32_t phase) { return phase == EULA_PHASE_INSTALLER ? installerText : launchText; }

// The default configuration service, given back when the holder goes.
class DefaultConfiguration {
public:
    DefaultConfiguration() : service_(_ZOVConfigurationService::create(nullptr)) {}
    ~DefaultConfiguration() {
        if (service_) service_->release();
    }
    DefaultConfiguration(const DefaultConfiguration&) = delete;
    DefaultConfiguration& operator=(const DefaultConfiguration&) = delete;

    explicit operator bool() const { return service_ != nullptr; }
    _ZOVConfigurationService* operator->() const { return service_; }

private:
    _ZOVConfigurationService* service_;
};

// The record's subdomain: the payload code, else the default configuration
// service's driver payload code; false when there is neither.
bool chooseSubdomain(const char* payloadCode, std::string& subdomain) {
    if (payloadCode && *payloadCode) {
        subdomain = payloadCode;
        return true;
    }
    DefaultConfiguration configuration;
    if (!configuration) return false;
    subdomain = configuration->driverPayloadCode();
    return true;
}

}  // namespace

void _EULAService::Releaser::operator()(_ZOVLoggingService* service) const { service->release(); }
void _EULAService::Releaser::operator()(_ZOVNLXService* service) const { service->release(); }

_EULAService::_EULAService()
    : logger(_ZOVLoggingService::createWithID(nullptr)), nlx(_ZOVNLXService::create()) {}

_EULAService::~_EULAService() {
    logger.reset();
    nlx.reset();
}

// The value of key in subdomain (cache store), or fallback when there is none.
std::string _EULAService::readValue(const char* key, const std::string& subdomain, const char* fallback) {
    std::string value;
    if (nlx->valueForKeyInSubDomain(value, key, subdomain, inCache) != ZOV_OK) return fallback;
    return value;
}

uint32_t _EULAService::getState(const char* payloadCode, uint32_t* phase, char* language) {
    uint32_t state = EULA_STATE_UNKNOWN;
    std::string subdomain;
    if (chooseSubdomain(payloadCode, subdomain)) state = stateFromText(readValue(acceptedKey, subdomain, ""));
    // Without a subdomain the phase and the language are still read, in the
    // empty subdomain, so that callers always get the defaults.
    if (phase) *phase = readValue(phaseKey, subdomain, "") == launchText ? EULA_PHASE_LAUNCH : EULA_PHASE_INSTALLER;
    if (language) {
        const std::string value = readValue(languageKey, subdomain, defaultLanguage);
        // Five characters at most; a longer text leaves the six bytes zero.
        std::fill(language, language + languageBufferSize, '\0');
        copyStringPadded(language, languageBufferSize, value.c_str(), value.size());
    }
    return state;
}

uint32_t _EULAService::setState(const char* payloadCode, uint32_t state, uint32_t phase, std::string language) {
    if (!payloadCode || !*payloadCode) return ZOV_ERR_PARAMETER;
    const std::string subdomain = payloadCode;
    if (language.empty()) language = defaultLanguage;
    // Every write is made whatever the earlier ones gave.
    const bool acceptedWritten = nlx->setValueForKeyInSubDomain(stateText(state), acceptedKey, subdomain, inCache) == ZOV_OK;
    const bool phaseWritten = nlx->setValueForKeyInSubDomain(phaseText(phase), phaseKey, subdomain, inCache) == ZOV_OK;
    const bool languageWritten = nlx->setValueForKeyInSubDomain(language, languageKey, subdomain, inCache) == ZOV_OK;
    return acceptedWritten && phaseWritten && languageWritten ? ZOV_OK : ZOV_ERR_OPERATION_FAILED;
}

const char* _EULAService::getEULAFolder() {
    if (!eulaFolder.empty()) return eulaFolder.c_str();
    {
        DefaultConfiguration configuration;
        if (!configuration) return nullptr;

        std::string name;
        if (configuration->valueForKey(name, folderNameKey, zov_domain::appPayload, false) && !name.empty()) {
            ZOVLog(nullptr, logCategory, ZOV_LOG_INFO, "%s", "Custom EULA folder name %s specified for app",
                   name.c_str());
        } else {
            ZOVLog(nullptr, logCategory, ZOV_LOG_INFO, "%s %s",
                   "%s key not found for app, using default name \"%s\"", folderNameKey, defaultFolderName);
            name = defaultFolderName;
        }

        if (configuration->pathForResource(eulaFolder, name, zov_domain::appResource) == ZOV_OK) {
            ZOVLog(nullptr, logCategory, ZOV_LOG_INFO, nullptr,
                   "EULA folder found relative to folder containing application.");
        }
        if (eulaFolder.empty() && configuration->pathForResource(eulaFolder, name, zov_domain::zovResource) == ZOV_OK) {
            ZOVLog(nullptr, logCategory, ZOV_LOG_INFO, nullptr, "EULA folder found relative to app-local ZOV folder.");
        }
    }
    if (eulaFolder.empty()) ZOVLog(nullptr, logCategory, ZOV_LOG_ERROR, nullptr, "ERROR: EULA folder not found");
    return eulaFolder.c_str();
}
