// Object protocol: retain, release and type id of any handle.
#include "exports/export_support.h"
#include "runtime/ref_object.h"

namespace {
ZOVRefObject* object(ZOVObjectRef handle) { return zovObject<ZOVRefObject>(handle); }
}  // namespace

extern "C" ZOVObjectRef C_ZOVRetain(ZOVObjectRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVRetain);
    return zovHandle(object(handle)->retain());
}

extern "C" void C_ZOVRelease(ZOVObjectRef handle) {
    if (handle) object(handle)->release();
}

extern "C" uint32_t C_ZOVGetTypeID(ZOVObjectRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_ZOVGetTypeID);
    return object(handle)->getTypeID();
}
