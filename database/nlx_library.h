// The functions of the database library quenza_marl.dll as the NLX service
// calls them: each one's exported name and type, resolved by name before
// every call. The library is loaded at run time, never linked.
#pragma once
#include <cstdint>

// The library's own declarations: NLXSession (NULL means none) and the types
// of its functions.
#include "outside/quenza_marl/quenza_marl.h"

namespace nlx_library {

constexpr const char* fileName = "quenza_marl.dll";
// The one kind of data the library keeps: the second argument of every data function.
constexpr int32_t domainData = NLX_DOMAIN_DATA;

// Each function: its exported name and its type.
#define ZOV_NLX_FUNCTION(Tag, exportedName, FunctionType) \
    struct Tag {                                          \
        static constexpr const char* name = #exportedName; \
        using Fn = FunctionType;                          \
    };
ZOV_NLX_FUNCTION(OpenSession, nlxOpenSession, nlxOpenSessionFn)
ZOV_NLX_FUNCTION(OpenSessionNoCreate, nlxOpenSessionNoCreate, nlxOpenSessionFn)
ZOV_NLX_FUNCTION(OpenCacheSession, nlxOpenCacheSession, nlxOpenSessionFn)
ZOV_NLX_FUNCTION(CloseSession, nlxCloseSession, nlxCloseSessionFn)
ZOV_NLX_FUNCTION(SessionCommit, nlxSessionCommit, nlxCloseSessionFn)
ZOV_NLX_FUNCTION(GetDomainData, nlxGetDomainData, nlxGetDomainDataFn)
ZOV_NLX_FUNCTION(SetDomainData, nlxSetDomainData, nlxSetDomainDataFn)
ZOV_NLX_FUNCTION(RemoveDomainData, nlxRemoveDomainData, nlxRemoveDomainDataFn)
ZOV_NLX_FUNCTION(GetDomainDataKeys, nlxGetDomainDataKeys, nlxGetDomainDataKeysFn)
ZOV_NLX_FUNCTION(GetDomainDataSubdomains, nlxGetDomainDataSubdomains, nlxGetDomainDataSubdomainsFn)
#undef ZOV_NLX_FUNCTION

}  // namespace nlx_library
