// The end-user licence agreement of a product: its acceptance record in the
// NLX cache store and the folder that holds the agreement's documents.
//
// The record is three keys in the subdomain of a payload code:
//   "EULA_ACCEPTED"  the state: "0", "1" or "2"
//   "EULA_PHASE"     "installer" or "launch"
//   "EULA_LANGUAGE"  a locale code such as "en_US"
// Without a payload code the process default configuration service's driver
// payload code names the subdomain. The record outlives the service and the
// process; this service never removes it.
//
// No lock of its own: the NLX service serves each read and write under its
// own rules for threads, but the folder is found and kept without a guard, so
// one service is asked for it by one thread at a time (the default
// configuration service that it asks has the same rule).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVLoggingService;
class _ZOVNLXService;

class _EULAService : public _ZOVService {
public:
    static uint32_t typeID() { return zov_type_ids::eula; }

    // Holds the default logging service and the NLX service until destroyed.
    _EULAService();
    ~_EULAService() override;
    uint32_t getTypeID() const override { return typeID(); }

    // The state of the record (255 when there is neither a payload code nor a
    // default configuration service). phase and language (6 bytes: at most 5
    // characters and the zero) are filled when not NULL; failed reads give
    // state 0, phase 3 and "en_US". A stored language of 6 characters or more
    // leaves the buffer as six zero bytes.
    uint32_t getState(const char* payloadCode, uint32_t* phase, char* language);
    // Writes all three keys (also after a failed one). 6 without a payload
    // code (nothing written), 11 when any write failed, else 0. An empty
    // language is stored as "en_US".
    uint32_t setState(const char* payloadCode, uint32_t state, uint32_t phase, std::string language);
    // The EULA folder: "EULAFolderName" of the application (default "Legal")
    // beside the application, else in the application's ZOV folder. Kept once
    // found; "" when not found (searched again next time); NULL without a
    // default configuration service. Valid while the service lives.
    const char* getEULAFolder();

private:
    struct Releaser {
        void operator()(_ZOVLoggingService* service) const;
        void operator()(_ZOVNLXService* service) const;
    };

    std::string readValue(const char* key, const std::string& subdomain, const char* fallback);

    std::unique_ptr<_ZOVLoggingService, Releaser> logger;
    std::unique_ptr<_ZOVNLXService, Releaser> nlx;
    std::string eulaFolder;
};
