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

struct OpenSession {
    static constexpr const char* name = "nlxOpenSession";
    using Fn = nlxOpenSessionFn;
};
struct OpenSessionNoCreate {
    static constexpr const char* name = "nlxOpenSessionNoCreate";
    using Fn = nlxOpenSessionFn;
};
struct OpenCacheSession {
    static constexpr const char* name = "nlxOpenCacheSession";
    using Fn = nlxOpenSessionFn;
};
struct CloseSession {
    static constexpr const char* name = "nlxCloseSession";
    using Fn = nlxCloseSessionFn;
};
struct SessionCommit {
    static constexpr const char* name = "nlxSessionCommit";
    using Fn = nlxCloseSessionFn;
};
struct GetDomainData {
    static constexpr const char* name = "nlxGetDomainData";
    using Fn = nlxGetDomainDataFn;
};
struct SetDomainData {
    static constexpr const char* name = "nlxSetDomainData";
    using Fn = nlxSetDomainDataFn;
};
struct RemoveDomainData {
    static constexpr const char* name = "nlxRemoveDomainData";
    using Fn = nlxRemoveDomainDataFn;
};
struct GetDomainDataKeys {
    static constexpr const char* name = "nlxGetDomainDataKeys";
    using Fn = nlxGetDomainDataKeysFn;
};
struct GetDomainDataSubdomains {
    static constexpr const char* name = "nlxGetDomainDataSubdomains";
    using Fn = nlxGetDomainDataSubdomainsFn;
};

}  // namespace nlx_library
