// Update-notification family. Create answers NULL for any exception; the
// other exports let an exception reach the caller.
#include "exports/export_support.h"
#include "workflows/jux_service.h"

namespace {
_ZOVJUXService* service(ZOVJUXServiceRef handle) { return zovObject<_ZOVJUXService>(handle); }
}  // namespace

extern "C" ZOVJUXServiceRef C_ZOVJUXServiceCreate(void) {
    return zovCatchAll<ZOVJUXServiceRef>(nullptr, [] { return zovHandle(new _ZOVJUXService()); });
}

extern "C" void C_ZOVJUXServiceGetLibVersion(ZOVJUXServiceRef handle, uintptr_t value1, uintptr_t value2,
                                             uintptr_t value3, uintptr_t value4, uintptr_t value5) {
    if (handle) service(handle)->getLibVersion(value1, value2, value3, value4, value5);
}

extern "C" uint32_t C_ZOVJUXServiceGetLEIDXml(ZOVJUXServiceRef handle, uintptr_t value1, uintptr_t value2) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVJUXServiceGetLEIDXml);
    return service(handle)->getLEIDXml(value1, value2);
}

extern "C" uint32_t C_ZOVJUXServiceNotificationsRelease(ZOVJUXServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVJUXServiceNotificationsRelease);
    return service(handle)->notificationsRelease();
}

extern "C" uint32_t C_ZOVJUXServiceIsUpdaterEnabled(ZOVJUXServiceRef handle, uintptr_t value1, uintptr_t value2) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVJUXServiceIsUpdaterEnabled);
    return service(handle)->isUpdaterEnabled(value1, value2);
}

extern "C" uint32_t C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd(ZOVJUXServiceRef handle, uintptr_t value) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd);
    return service(handle)->launchQWPNotifierOnQuitIfReqd(value);
}
