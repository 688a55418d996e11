#include "workflows/ui_switch_service.h"

#include <windows.h>

#include <cstdarg>
#include <cstring>

#include "runtime/loader/client_stubs.h"
#include "runtime/loader/service_loader.h"
#include "runtime/logging/logging_service.h"
#include "workflows/ui_switch_handles.h"

namespace {

using LauncherFunction = int32_t (*)(const WorkflowKeyValuePair* pairs, HWND window, const char* workflowType);

// A text is a part of a name when it occurs somewhere inside it: the whole
// name, any run of its characters, and the empty text. NULL is no text and a
// part of nothing.
bool isPartOf(const char* text, const char* name) { return text && std::strstr(name, text) != nullptr; }

// The application that a workflow type starts, as the launcher's log shows it.
const char* applicationName(const char* workflowType) {
    if (isPartOf(workflowType, "Updater")) return "RimApp";
    if (isPartOf(workflowType, "RegistrationBalloon")) return "QWP Registration Notifier";
    return "SolApp";
}

// How a NULL workflow type shows in the "workflow type" line; it is never
// read as text.
constexpr char noWorkflowType[] = "(null)";

}  // namespace

_ZOVUISwitchService::_ZOVUISwitchService()
    : mode(ZOV_UISWITCH_MODE_UNSET),
      parentWindow(nullptr),
      launchContext(0),
      logger(_ZOVLoggingService::createWithID(nullptr)) {
    // Only entered here; the file is opened by the first lookup.
    ServiceLoader::withInstance(
        [](ServiceLoader& loader) { return loader.addLibrary(zov_uiswitch::launcherLibrary, ""); });
}

_ZOVUISwitchService::~_ZOVUISwitchService() = default;

uint32_t _ZOVUISwitchService::getMode(uint32_t* out) const {
    if (out) *out = mode;
    return 1;
}

uint32_t _ZOVUISwitchService::setMode(uint32_t value) {
    mode = value;
    return 1;
}

uint32_t _ZOVUISwitchService::setLaunchContext(uint32_t value) {
    launchContext = value;
    return 1;
}

void _ZOVUISwitchService::setParentWindow(void* window) { parentWindow = window; }

void _ZOVUISwitchService::loadLauncherLibrary() {
    ServiceLoader::withInstance([](ServiceLoader& loader) { return loader.loadLibrary(zov_uiswitch::launcherLibrary); });
}

void _ZOVUISwitchService::logText(int32_t level, const char* text) {
    if (logger) logger->log(zov_uiswitch::logCategory, level, nullptr, text);
}

int32_t _ZOVUISwitchService::launchWorkflow(const WorkflowKeyValuePair* pairs, void* window,
                                            const char* workflowType) {
    if (pairs && logger) {
        for (const WorkflowKeyValuePair* pair = pairs; pair->key && pair->value; ++pair) {
            logger->log(zov_uiswitch::logCategory, ZOV_LOG_INFO, "%s [%s]", "Key Value %s [%s]", pair->key, pair->value);
        }
    }

    auto launcher = reinterpret_cast<LauncherFunction>(ServiceLoader::lookup(zov_uiswitch::launcherLibrary,
                                                                             zov_uiswitch::launcherFunction));
    if (!launcher) {
        logText(ZOV_LOG_INFO, "Quenza Zelth Launcher Not Found!");
        return 0;
    }
    if (logger) {
        logger->log(zov_uiswitch::logCategory, ZOV_LOG_INFO, "%s", "workflow type %s", workflowType ? workflowType : noWorkflowType);
    }

    const int32_t result = launcher(pairs, static_cast<HWND>(window), workflowType);

    logText(ZOV_LOG_INFO, applicationName(workflowType));
    switch (result) {
        case 0: logText(ZOV_LOG_INFO, "Launched"); break;
        case 1: logText(ZOV_LOG_ERROR, "Not Found"); break;
        case 2: logText(ZOV_LOG_ERROR, "Can not be Launched"); break;
        default: logText(ZOV_LOG_ERROR, "Zelth Launcher returned unknown error!"); break;
    }
    return result;
}

uint32_t _ZOVUISwitchService::showRegistration(const WorkflowKeyValuePair* pairs, uintptr_t argument) {
    if (mode == ZOV_UISWITCH_MODE_DIRECT) {
        ZOVStubReference registration(ZOVRegistrationServiceCreate());
        // A NULL service is handed on too: the dialog call answers -1 for it.
        return static_cast<uint32_t>(ZOVRegistrationServiceShowRegistrationDialog(registration.get(), pairs, argument));
    }
    if (mode == ZOV_UISWITCH_MODE_LAUNCHER) {
        launchWorkflow(pairs, nullptr, nullptr);
        return 0;
    }
    return 2;
}

uint32_t _ZOVUISwitchService::showCreateQuenzaID(const WorkflowKeyValuePair* pairs) {
    const char* workflowType = "QuenzaID";
    if (pairs) {
        for (const WorkflowKeyValuePair* pair = pairs; pair->key && pair->value; ++pair) {
            if (isPartOf(pair->key, "WorkFlowType")) workflowType = pair->value;
        }
    }
    return static_cast<uint32_t>(launchWorkflow(pairs, parentWindow, workflowType));
}

uint32_t _ZOVUISwitchService::showUpdatesUI(const WorkflowKeyValuePair* pairs) {
    return static_cast<uint32_t>(launchWorkflow(pairs, parentWindow, "Updater"));
}
