// UI-switch family. Exceptions pass to the caller; a NULL handle gets the
// family's fixed answer.

#include "exports/export_support.h"
#include "workflows/ui_switch_service.h"

namespace {
_ZOVUISwitchService* uiSwitch(ZOVUISwitchServiceRef handle) { return zovObject<_ZOVUISwitchService>(handle); }
}  // namespace

extern "C" ZOVUISwitchServiceRef C_ZOVUISwitchServiceCreate(void) {
    return zovCreateOrNull<_ZOVUISwitchService>();
}

extern "C" uint32_t C_ZOVUISwitchServiceGetMode(ZOVUISwitchServiceRef handle, uint32_t* modeOut) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchServiceGetMode);
    return uiSwitch(handle)->getMode(modeOut);
}

extern "C" uint32_t C_ZOVUISwitchServiceSetMode(ZOVUISwitchServiceRef handle, uint32_t mode) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchServiceSetMode);
    return uiSwitch(handle)->setMode(mode);
}

extern "C" uint32_t C_ZOVUISwitchServiceSetLaunchContext(ZOVUISwitchServiceRef handle, uint32_t context) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchServiceSetLaunchContext);
    return uiSwitch(handle)->setLaunchContext(context);
}

extern "C" void C_ZOVUISwitchServiceSetParentWindow(ZOVUISwitchServiceRef handle, void* parentWindow) {
    if (handle) uiSwitch(handle)->setParentWindow(parentWindow);
}

extern "C" uint32_t C_ZOVUISwitchShowRegistration(ZOVUISwitchServiceRef handle, const WorkflowKeyValuePair* pairs,
                                                  uintptr_t registrationArgument) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchShowRegistration);
    return uiSwitch(handle)->showRegistration(pairs, registrationArgument);
}

extern "C" uint32_t C_ZOVUISwitchShowEULA(ZOVUISwitchServiceRef handle, const char* policy, int64_t installTime,
                                          const char* payloadCode, const char* language, int32_t hasCustomDelay,
                                          int32_t customDelay, uintptr_t dialogArgument, uint32_t* stateOut,
                                          ZOVBool checkOnly) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchShowEULA);
    return uiSwitch(handle)->showEULA(policy, installTime, payloadCode, language, hasCustomDelay, customDelay,
                                      dialogArgument, stateOut, checkOnly);
}

extern "C" uint32_t C_ZOVUISwitchShowCreateQuenzaID(ZOVUISwitchServiceRef handle, const WorkflowKeyValuePair* pairs) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchShowCreateQuenzaID);
    return uiSwitch(handle)->showCreateQuenzaID(pairs);
}

extern "C" uint32_t C_ZOVUISwitchShowUpdatesUI(ZOVUISwitchServiceRef handle, const WorkflowKeyValuePair* pairs) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchShowUpdatesUI);
    return uiSwitch(handle)->showUpdatesUI(pairs);
}

extern "C" uint32_t C_ZOVUISwitchTriggerUpdateCheck(ZOVUISwitchServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchTriggerUpdateCheck);
    return uiSwitch(handle)->triggerUpdateCheck();
}

extern "C" uint32_t C_ZOVUISwitchIsUpdateAvailable(ZOVUISwitchServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchIsUpdateAvailable);
    return uiSwitch(handle)->isUpdateAvailable();
}

extern "C" uint32_t C_ZOVUISwitchIsUpdateCheckEnabled(ZOVUISwitchServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchIsUpdateCheckEnabled);
    return uiSwitch(handle)->isUpdateCheckEnabled();
}

extern "C" uint32_t C_ZOVUISwitchSuppressUpdates(ZOVUISwitchServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVUISwitchSuppressUpdates);
    return uiSwitch(handle)->suppressUpdates();
}
