// Errno family: the process error number.
#include "exports/export_support.h"
#include "runtime/errno_service.h"

namespace {
_ZOVErrnoService* errnoService(ZOVErrnoServiceRef handle) { return zovObject<_ZOVErrnoService>(handle); }
}  // namespace

extern "C" ZOVErrnoServiceRef C_ZOVErrnoServiceCreate(void) {
    return zovCatchAll<ZOVErrnoServiceRef>(nullptr, [] {
        _ZOVErrnoService* service = _ZOVErrnoService::create();
        return service ? zovHandle(service) : nullptr;
    });
}

extern "C" uint32_t C_ZOVErrnoServiceErrno(ZOVErrnoServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVErrnoServiceErrno);
    return errnoService(handle)->getErrno();
}

extern "C" void C_ZOVErrnoServiceSetErrno(ZOVErrnoServiceRef handle, uint32_t errorNumber) {
    if (handle) errnoService(handle)->setErrno(errorNumber);
}
