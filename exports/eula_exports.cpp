// EULA family: the acceptance record of a product and its EULA folder. The
// handle is the service itself; a NULL handle gets the export's fixed answer.
#include "exports/export_support.h"
#include "workflows/eula_service.h"

namespace {
_EULAService* service(EULAServiceRef handle) { return zovObject<_EULAService>(handle); }
}  // namespace

// NULL when the memory cannot be had; an exception of the construction itself
// reaches the caller.
extern "C" EULAServiceRef C_EULAServiceCreate(void) {
    return zovCreateOrNull<_EULAService>();
}

extern "C" uint32_t C_EULA_GetState(EULAServiceRef handle, const char* payloadCode, uint32_t* phaseOut,
                                    char* languageOut) {
    if (!handle) return ZOV_NULL_ANSWER(C_EULA_GetState);
    return service(handle)->getState(payloadCode, phaseOut, languageOut);
}

extern "C" ZOVStatus C_EULA_SetState(EULAServiceRef handle, const char* payloadCode, uint32_t state, uint32_t phase,
                                     const char* language) {
    if (!handle) return ZOV_NULL_ANSWER(C_EULA_SetState);
    return service(handle)->setState(payloadCode, state, phase, language ? language : "");
}

extern "C" const char* C_EULA_GetEULAFolder(EULAServiceRef handle) {
    if (!handle) return ZOV_NULL_ANSWER(C_EULA_GetEULAFolder);
    return service(handle)->getEULAFolder();
}
