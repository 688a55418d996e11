// The product-registration service: four calls forwarded to the suite's
// registration library "plovis.dll", each function looked up by name before
// every call. It keeps no state and interprets nothing; when a function
// cannot be found it writes one line to the standard error stream.
#pragma once
#include <zovservices.h>

#include <cstdint>

#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVRegistrationService : public _ZOVService {
public:
    // Enters "plovis.dll" with the loader.
    _ZOVRegistrationService();
    ~_ZOVRegistrationService() override = default;

    static uint32_t typeID() { return zov_type_ids::registration; }
    uint32_t getTypeID() const override { return typeID(); }

    // The library's answer, or false when its function cannot be found.
    bool needsToShowRegistrationScreen(uintptr_t value);
    bool hasDataToSend(uintptr_t value);
    void sendData(uintptr_t value);
    // 0 once the dialog function was called, whatever it answered; -1 when it
    // cannot be found. The pairs are handed on unchanged.
    int32_t showRegistrationScreen(const WorkflowKeyValuePair* pairs, uintptr_t value);
    // Opens "plovis.dll" ahead of its first lookup.
    bool loadPlovisLibrary();
};
