// The ten exported functions: each catches everything and hands the call to
// the library's state.
#include "quenza_marl.h"

#include <new>

#include "library.h"

namespace {

template <class Call>
int32_t guarded(Call call) noexcept {
    try {
        marl::Library* library = marl::library();
        return library ? call(*library) : MARL_ERR_INIT;
    } catch (const std::bad_alloc&) {
        return MARL_ERR_MEMORY;
    } catch (...) {
        return MARL_ERR_INTERNAL;
    }
}

}  // namespace

extern "C" {

int32_t nlxOpenSession(NLXSession* session) {
    return guarded([&](marl::Library& l) { return l.open(marl::StoreKind::Master, false, session); });
}

int32_t nlxOpenSessionNoCreate(NLXSession* session) {
    return guarded([&](marl::Library& l) { return l.open(marl::StoreKind::Master, true, session); });
}

int32_t nlxOpenCacheSession(NLXSession* session) {
    return guarded([&](marl::Library& l) { return l.open(marl::StoreKind::Cache, false, session); });
}

int32_t nlxCloseSession(NLXSession session) {
    return guarded([&](marl::Library& l) { return l.close(session); });
}

int32_t nlxSessionCommit(NLXSession session) {
    return guarded([&](marl::Library& l) { return l.commit(session); });
}

int32_t nlxGetDomainData(NLXSession session, int32_t kind, const char* subdomain, const char* key, char** value) {
    return guarded([&](marl::Library& l) { return l.get(session, kind, subdomain, key, value); });
}

int32_t nlxSetDomainData(NLXSession session, int32_t kind, const char* subdomain, const char* key,
                         const char* value) {
    return guarded([&](marl::Library& l) { return l.set(session, kind, subdomain, key, value); });
}

int32_t nlxRemoveDomainData(NLXSession session, int32_t kind, const char* subdomain, const char* key) {
    return guarded([&](marl::Library& l) { return l.remove(session, kind, subdomain, key); });
}

int32_t nlxGetDomainDataKeys(NLXSession session, int32_t kind, const char* subdomain, char*** keys) {
    return guarded([&](marl::Library& l) { return l.keys(session, kind, subdomain, keys); });
}

int32_t nlxGetDomainDataSubdomains(NLXSession session, int32_t kind, char*** subdomains) {
    return guarded([&](marl::Library& l) { return l.subdomains(session, kind, subdomains); });
}

}  // extern "C"
