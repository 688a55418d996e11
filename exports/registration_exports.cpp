// Registration family. Exceptions reach the caller; Create answers NULL only
// when the memory cannot be had.

#include "exports/export_support.h"
#include "workflows/registration_service.h"

namespace {
_ZOVRegistrationService* service(ZOVRegistrationServiceRef handle) {
    return zovObject<_ZOVRegistrationService>(handle);
}
}  // namespace

extern "C" ZOVRegistrationServiceRef C_ZOVRegistrationServiceCreate(void) {
    return zovCreateOrNull<_ZOVRegistrationService>();
}

extern "C" int32_t C_ZOVRegistrationServiceShowRegistrationDialog(ZOVRegistrationServiceRef handle,
                                                                  const WorkflowKeyValuePair* pairs, uintptr_t value) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVRegistrationServiceShowRegistrationDialog);
    return service(handle)->showRegistrationScreen(pairs, value);
}

extern "C" ZOVBool C_ZOVRegistrationServiceNeedsToShowRegistrationScreen(ZOVRegistrationServiceRef handle,
                                                                         uintptr_t value) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVRegistrationServiceNeedsToShowRegistrationScreen);
    return service(handle)->needsToShowRegistrationScreen(value);
}

extern "C" ZOVBool C_ZOVRegistrationServiceHasDataToSend(ZOVRegistrationServiceRef handle, uintptr_t value) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVRegistrationServiceHasDataToSend);
    return service(handle)->hasDataToSend(value);
}

extern "C" void C_ZOVRegistrationServiceSendData(ZOVRegistrationServiceRef handle, uintptr_t value) {
    if (handle) service(handle)->sendData(value);
}
