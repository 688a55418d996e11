// The library's process-wide state (the pools and the live sessions) and the
// checks every exported function makes before it reaches a session.
#pragma once
#include <cstdint>

#include "quenza_marl.h"
#include "session.h"
#include "store_location.h"
#include "store_pool.h"
#include "thread_life.h"

namespace marl {

class Library {
public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    int32_t open(StoreKind kind, bool mustExist, NLXSession* session);
    int32_t close(NLXSession session);
    int32_t commit(NLXSession session);
    int32_t get(NLXSession session, int32_t kind, const char* subdomain, const char* key, char** value);
    int32_t set(NLXSession session, int32_t kind, const char* subdomain, const char* key, const char* value);
    int32_t remove(NLXSession session, int32_t kind, const char* subdomain, const char* key);
    int32_t keys(NLXSession session, int32_t kind, const char* subdomain, char*** keys);
    int32_t subdomains(NLXSession session, int32_t kind, char*** subdomains);

private:
    // Declared first, destroyed last: sessions give their connections back
    // to the pools as the registry goes, and ask for thread marks until then.
    ThreadLives lives_;
    StorePools pools_;
    SessionRegistry sessions_;
};

// The state of the loaded library; made when the DLL is attached to the
// process and destroyed when it is unloaded.
Library* library();
void startLibrary();
void stopLibrary(bool processExiting);

}  // namespace marl
