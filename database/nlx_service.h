// The NLX service: the one way into the product configuration database kept by
// quenza_marl.dll. A process-wide singleton, plain or threaded by a
// process-wide mode; sessions on the master and cache stores, transactions
// that keep one session per store, the mapping of the library's raw results,
// and compound keys ("key{|}property", "subdomain{|}locale").
#pragma once
#include <zovservices.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/nlx_library.h"
#include "runtime/lock.h"
#include "runtime/logging/logging_service.h"
#include "runtime/ref_object.h"
#include "runtime/service.h"
#include "runtime/type_id.h"

class _ZOVLoggingService;

class _ZOVNLXService : public _ZOVService {
public:
    using StringList = std::vector<std::string>;

    static uint32_t typeID() { return zov_type_ids::nlx; }

    // The process's NLX service with one more reference for the caller; made
    // in the current mode when there is none (or the last one is going away).
    static _ZOVNLXService* create();
    // 0 chooses the threaded service, anything else the plain one, for the
    // next service that create() makes. ZOV_ERR_ALREADY_CREATED while one exists.
    static ZOVStatus setMode(uint8_t mode);

    _ZOVNLXService();

    // Virtual operations, in slot order after the object protocol.
    uint32_t getTypeID() const override { return typeID(); }
    ~_ZOVNLXService() override;
    virtual ZOVStatus beginTransaction();
    virtual ZOVStatus endTransaction();
    virtual ZOVStatus masterNLXExists();
    virtual ZOVStatus masterNLXIsWritable();
    virtual ZOVStatus cacheNLXIsWritable();
    virtual ZOVStatus checkDatabase(uint8_t which);
    virtual ZOVStatus valueForKeyInSubDomain(std::string& value, const std::string& key, const std::string& subdomain,
                                             bool useCache);
    virtual ZOVStatus valueForKeyWithPropertyInSubDomain(std::string& value, const std::string& key,
                                                         const std::string& property, const std::string& subdomain,
                                                         bool useCache);
    virtual ZOVStatus valueForKeyInSubDomainForLocale(std::string& value, const std::string& key,
                                                      const std::string& subdomain, const std::string& locale,
                                                      bool useCache);
    virtual ZOVStatus valueForKeyWithPropertyInSubDomainForLocale(std::string& value, const std::string& key,
                                                                  const std::string& property,
                                                                  const std::string& subdomain,
                                                                  const std::string& locale, bool useCache);
    virtual ZOVStatus setValueForKeyInSubDomain(const std::string& value, const std::string& key,
                                                const std::string& subdomain, bool useCache);
    virtual ZOVStatus setValueForKeyWithPropertyInSubDomain(const std::string& value, const std::string& key,
                                                            const std::string& property,
                                                            const std::string& subdomain, bool useCache);
    virtual ZOVStatus setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                         const std::string& subdomain, const std::string& locale,
                                                         bool useCache);
    virtual ZOVStatus setValueForKeyWithPropertyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                                     const std::string& property,
                                                                     const std::string& subdomain,
                                                                     const std::string& locale, bool useCache);
    virtual ZOVStatus removeKeyInSubDomain(const std::string& key, const std::string& subdomain, bool useCache);
    virtual ZOVStatus removeKeyWithPropertyInSubDomain(const std::string& key, const std::string& property,
                                                       const std::string& subdomain, bool useCache);
    virtual ZOVStatus removeKeyInSubDomainForLocale(const std::string& key, const std::string& subdomain,
                                                    const std::string& locale, bool useCache);
    virtual ZOVStatus removeKeyWithPropertyInSubDomainForLocale(const std::string& key, const std::string& property,
                                                                const std::string& subdomain,
                                                                const std::string& locale, bool useCache);
    virtual ZOVStatus removeAllKeysInSubDomain(const std::string& subdomain, bool useCache);
    virtual ZOVStatus removeAllKeysInSubDomainForLocale(const std::string& subdomain, const std::string& locale,
                                                        bool useCache);
    virtual ZOVStatus allKeysInSubDomain(StringList& list, const std::string& subdomain, bool useCache);
    virtual ZOVStatus allKeysInSubDomainForLocale(StringList& list, const std::string& subdomain,
                                                  const std::string& locale, bool useCache);
    virtual ZOVStatus allSubDomains(StringList& list, bool useCache);
    virtual ZOVStatus primarySubDomains(StringList& list, bool useCache);
    virtual ZOVStatus subDomainsForPrimarySubDomain(StringList& list, const std::string& primary, bool useCache);
    virtual ZOVStatus populatedLocalesForSubDomain(StringList& list, const std::string& primary, bool useCache);
    virtual ZOVStatus subDomainExists(const std::string& subdomain, bool useCache);
    virtual ZOVStatus subDomainForLocaleExists(const std::string& subdomain, const std::string& locale,
                                               bool useCache);
    virtual ZOVStatus masterHiveExistsForSubDomain(const std::string& subdomain);
    virtual ZOVStatus ownerQuenzaCodeForQuenzaCode(std::string& ownerCode, const std::string& code);
    virtual ZOVStatus installDateForQuenzaCode(const std::string& code, int64_t* installDate);

    // Sessions. An open answers NULL when the store did not open; its raw
    // result goes to `raw` when given.
    NLXSession openMasterSession(bool create, int32_t* raw = nullptr);
    NLXSession openCacheSession(int32_t* raw = nullptr);
    // The close step of every operation: a kept session stays open while it is
    // kept; the handle becomes NULL. Answers the raw result.
    int32_t closeSession(NLXSession& session);
    int32_t commitSession(NLXSession session);
    // The session a read uses: with useCache the cache store; else the master
    // store and, when it does not open, the cache store (useCache becomes true).
    NLXSession openReadSession(bool& useCache);
    // The session a write or removal uses: the chosen store, no fall-back.
    NLXSession openWriteSession(bool useCache);
    void commitKeptSessions();
    // Opens the database library ahead of its first use.
    void loadLibrary();

    // The status for a raw result; the raw result is recorded as the last one.
    ZOVStatus mapResult(int32_t raw);
    static ZOVStatus statusForRawResult(int32_t raw);
    static const char* errorText(int32_t raw);
    int32_t lastRawResult() const { return lastResult.load(std::memory_order_relaxed); }

    // Compound keys; they use no state of the service.
    static std::string joinCompoundKey(const std::string& first, const std::string& second);
    static std::string primarySubDomain(const std::string& compound);
    static StringList splitCompoundKey(const std::string& compound);
    static bool hasCompoundKeyPart(const std::string& compound, const std::string& part);

protected:
    // Every line of the service goes through the default logging service,
    // held for the service's life (given back also when construction fails).
    ZOVHeldReference<_ZOVLoggingService> logger;

    // One call into the database library, resolved by name on every call: raw
    // 4 without a call when the function cannot be resolved.
    template <class Function, class... Args>
    int32_t callLibrary(Args... arguments);

private:
    // Takes one more reference unless the last one is being given back; false
    // also when the object's lock is busy, so that create() never waits for
    // it while holding the mode lock (a dying service takes the mode lock
    // while its own lock is held).
    bool retainUnlessDying();
    ZOVStatus probeWritable(bool cache);
    // The removal of one key; with `yes` a key that is already gone counts as
    // removed (and is not logged as a failure).
    enum class RemovedKeyMayBeGone { no, yes };
    ZOVStatus removeKey(const std::string& key, const std::string& subdomain, bool useCache,
                        RemovedKeyMayBeGone mayBeGone);
    // The listing step of removing all keys of a subdomain, on the session the
    // removals use: "no keys" lists nothing, any other failure is logged. A
    // raw result.
    int32_t listKeysToRemove(NLXSession session, const std::string& subdomain, char**& keys);
    // The status of an open that gave no session.
    ZOVStatus failedOpenStatus(int32_t raw);
    NLXSession keepIfInTransaction(NLXSession session, NLXSession& kept, uint32_t& users);
    int32_t closeKept(NLXSession& kept);
    void setProcessErrno(uint32_t number);

    NLXSession masterSession;
    NLXSession cacheSession;
    std::atomic<int32_t> lastResult;
    std::unique_ptr<ZOVLock> transactionLock;
    std::atomic<uint32_t> transactionDepth;

    // The kept sessions are shared by every thread that runs an operation of
    // the service. sessionLock guards them with the number of operations using
    // each; a transaction that ends while one is in use leaves the session to
    // its last user, which closes it. No library call is made under it.
    ZOVLock sessionLock;
    uint32_t masterUsers;
    uint32_t cacheUsers;

    static _ZOVNLXService* instance;
    static uint8_t nonThreadedMode;
    static ZOVLock modeLock;
};
