// The EULA display policy of the UI switch and the EULA workflow it starts in
// launcher mode. Every other service is reached through the client stubs.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/loader/client_stubs.h"
#include "runtime/logging/logging_service.h"
#include "runtime/text.h"
#include "workflows/ui_switch_handles.h"
#include "workflows/ui_switch_platform.h"
#include "workflows/ui_switch_service.h"

namespace {

// How long after the install time a launch still counts as accepted at install time.
constexpr int64_t installTimeWindowSeconds = 36 * 60 * 60;

// The policy's own answer for its decision; SHOW is decided by the mode.
enum class Decision { accepted, suppress, show };

// True when `now` is later than `installTime` by at most `window` seconds.
// The difference is taken without overflow: an install time far in the past
// must never wrap round into the window.
bool withinWindow(int64_t now, int64_t installTime, int64_t window) {
    if (now <= installTime) return false;
    const uint64_t difference = static_cast<uint64_t>(now) - static_cast<uint64_t>(installTime);
    return difference <= static_cast<uint64_t>(window);
}

void writeState(uint32_t* stateOut, uint32_t state) {
    if (stateOut) *stateOut = state;
}

}  // namespace

uint32_t _ZOVUISwitchService::showEULA(const char* policy, int64_t installTime, const char* payloadCode,
                                       const char* language, int32_t hasCustomDelay, int32_t customDelay,
                                       uintptr_t dialogArgument, uint32_t* stateOut, bool checkOnly) {
    ZOVStubReference eula(EULAServiceCreate());
    uint32_t phase = 0;
    const char* recordCode = launchContext == ZOV_UISWITCH_CONTEXT_PAYLOAD ? payloadCode : nullptr;
    const uint32_t state = EULA_GetState(eula.get(), recordCode, &phase, nullptr);

    if (state == EULA_STATE_ACCEPTED && phase == EULA_PHASE_LAUNCH) {
        logText(ZOV_LOG_INFO, "EULA has already been accepted.");
        writeState(stateOut, EULA_STATE_ACCEPTED);
        return zov_eula_display::notNeeded;
    }
    writeState(stateOut, state);

    Decision decision = Decision::show;
    if (state == EULA_STATE_NOT_ACCEPTED || state == 2) {
        // The delay rule is not for a record that says "not accepted".
        if (hasCustomDelay && customDelay < 0) decision = Decision::suppress;
    } else if (policy && std::strcmp(policy, "OEM") == 0) {
        logText(ZOV_LOG_INFO, "OEM policy requires EULA display.");
    } else {
        const int64_t now = currentUnixTime();
        int64_t window = installTimeWindowSeconds;
        bool forced = false;
        if (hasCustomDelay) {
            if (customDelay < 0) {
                decision = Decision::suppress;
            } else if (customDelay == 0) {
                logText(ZOV_LOG_INFO, "Forcing EULA display on request");
                forced = true;
            } else {
                if (logger) logger->log(zov_uiswitch::logCategory, ZOV_LOG_INFO, "%d", "Custom EULA delay: %d seconds", customDelay);
                window = customDelay;
            }
        }
        if (decision != Decision::suppress && !forced && withinWindow(now, installTime, window)) {
            decision = Decision::accepted;
        }
    }

    switch (decision) {
        case Decision::accepted:
            logText(ZOV_LOG_INFO, "User accepted EULA at install time.");
            // The record is the payload's whatever the launch context; a
            // failed write changes nothing about this launch.
            EULA_SetState(eula.get(), payloadCode, EULA_STATE_ACCEPTED, EULA_PHASE_LAUNCH, language);
            writeState(stateOut, EULA_STATE_ACCEPTED);
            return zov_eula_display::notNeeded;
        case Decision::suppress:
            logText(ZOV_LOG_INFO, "Suppressing EULA display on requst");
            writeState(stateOut, EULA_STATE_ACCEPTED);
            return zov_eula_display::notNeeded;
        case Decision::show:
            break;
    }

    if (checkOnly) return zov_eula_display::needed;
    logText(ZOV_LOG_WARNING, "EULA has never been accepted; showing EULA.");
    if (mode == ZOV_UISWITCH_MODE_DIRECT) return EULA_AskToAcceptEULA(eula.get(), dialogArgument, stateOut);
    if (mode == ZOV_UISWITCH_MODE_LAUNCHER) {
        startEULAWorkflow(eula.get());
        return zov_eula_display::needed;
    }
    return zov_eula_display::noMode;
}

namespace {

// The driver's "ZOVConfigPath" into `value`, whole: a path of fewer than 260
// UTF-16 units can take up to three times as many bytes in UTF-8, so a buffer
// that is too small is made larger and the value read again. Answers the
// status of the last read.
ZOVStatus readConfigPath(void* nlx, const char* driverCode, std::vector<char>& value) {
    // The platform's longest path (32767 UTF-16 units) in UTF-8, with room
    // to spare: a value longer than that names no folder.
    constexpr size_t largestPath = 128 * 1024;
    ZOVStatus status = ZOV_ERR_BUFFER_TOO_SMALL;
    for (size_t size = 512; status == ZOV_ERR_BUFFER_TOO_SMALL && size <= largestPath; size *= 2) {
        value.assign(size, '\0');
        status = ZOVNLXServiceValueForKeyInSubDomain(nlx, value.data(), value.size(), "ZOVConfigPath", driverCode,
                                                     false);
    }
    return status;
}

// The driver's ZOV directory: the folder of the driver's "ZOVConfigPath",
// read inside a transaction of the NLX service; empty when it cannot be read.
std::string driverZOVDirectory(const char* driverCode) {
    ZOVStubReference nlx(ZOVNLXServiceCreate());
    ZOVNLXServiceBeginTransaction(nlx.get());
    if (!nlx) return {};
    std::string directory;
    std::vector<char> value;
    if (readConfigPath(nlx.get(), driverCode, value) == ZOV_OK) {
        // The folder is never longer than the path it is taken from.
        std::vector<char> folder(std::strlen(value.data()) + 2, '\0');
        directory = textOrEmpty(directoryNameInto(value.data(), folder.data(), folder.size()));
    }
    ZOVNLXServiceEndTransaction(nlx.get());
    return directory;
}

}  // namespace

int32_t _ZOVUISwitchService::startEULAWorkflow(EULAServiceRef eula) {
    ZOVStubReference configuration(ZOVConfigurationServiceCreate(nullptr));
    void* const config = configuration.get();

    // Copied at once: a text a service hands out lives only until it changes.
    const std::string eulaFolder = textOrEmpty(EULA_GetEULAFolder(eula));
    const std::string appCode = textOrEmpty(ZOVConfigurationServiceAppPayloadCode(config));
    const std::string driverCode = textOrEmpty(ZOVConfigurationServiceDriverPayloadCode(config));
    const std::string locale = textOrEmpty(ZOVConfigurationGetRunningLocale(config));
    char productName[512] = {};
    ZOVConfigurationServiceProductName(config, 0xFFFFFFFFu, productName, sizeof productName);
    productName[sizeof productName - 1] = '\0';
    const std::string appPath = textOrEmpty(ZOVConfigurationServiceApplicationPath(config));
    const std::string appZOVPath = appPath + "\\ZOV";
    const std::string backgroundFile = appZOVPath + "\\KdResources\\background.png";
    const std::string launchPath = executablePathUtf8();
    const std::string driverCodeAgain = textOrEmpty(ZOVConfigurationServiceDriverPayloadCode(config));
    const std::string driverZOVPath = driverZOVDirectory(driverCodeAgain.c_str());

    const WorkflowKeyValuePair pairs[] = {
        {"WorkFlowType", "EULA"},
        {"ShowEULA", "true"},
        {"LaunchMode", "prechrome"},
        {"AppLaunchPath", launchPath.c_str()},
        {"AppEULAFolderPath", eulaFolder.c_str()},
        {"QuenzaCode", appCode.c_str()},
        {"DriverQuenzaCode", driverCode.c_str()},
        {"AppName", productName},
        {"AppRunningLocale", locale.c_str()},
        {"AppZOVBkGndFilePath", backgroundFile.c_str()},
        {"AppZOVPath", appZOVPath.c_str()},
        {"AppDriverZOVPath", driverZOVPath.c_str()},
        {nullptr, nullptr},
    };
    return launchWorkflow(pairs, parentWindow, "EULA");
}
