// The NLX service of threaded mode: the same operations, performed one at a
// time on a worker thread of its own. A caller hands its request over through
// a condition lock and waits until the worker has marked it done.
#pragma once
#include <atomic>

#include "database/nlx_operation.h"
#include "database/nlx_service.h"
#include "runtime/condition_lock.h"

// The hand-off's condition values.
enum NLXWorkerState : int32_t {
    NLX_WORKER_STARTING = -1,
    NLX_WORKER_IDLE = 0,
    NLX_WORKER_REQUEST_PENDING = 2,
    NLX_WORKER_REQUEST_DONE = 3,
    NLX_WORKER_ENDED = 255,
};

class _ZOVThreadedNLXService : public _ZOVNLXService {
public:
    // Starts a routine on a thread nobody joins; false when none could be started.
    using ThreadStarter = bool (*)(void (*routine)(void*), void* argument);

    // Starts the worker and returns without waiting for it. When no thread
    // can be started the service stays usable and refuses every request.
    explicit _ZOVThreadedNLXService(ThreadStarter startThread = nullptr);
    ~_ZOVThreadedNLXService() override;

    ZOVStatus beginTransaction() override;
    ZOVStatus endTransaction() override;
    ZOVStatus masterNLXExists() override;
    ZOVStatus masterNLXIsWritable() override;
    ZOVStatus checkDatabase(uint8_t which) override;
    ZOVStatus valueForKeyInSubDomain(std::string& value, const std::string& key, const std::string& subdomain,
                                     bool useCache) override;
    ZOVStatus valueForKeyWithPropertyInSubDomain(std::string& value, const std::string& key,
                                                 const std::string& property, const std::string& subdomain,
                                                 bool useCache) override;
    ZOVStatus valueForKeyInSubDomainForLocale(std::string& value, const std::string& key,
                                              const std::string& subdomain, const std::string& locale,
                                              bool useCache) override;
    ZOVStatus valueForKeyWithPropertyInSubDomainForLocale(std::string& value, const std::string& key,
                                                          const std::string& property, const std::string& subdomain,
                                                          const std::string& locale, bool useCache) override;
    ZOVStatus setValueForKeyInSubDomain(const std::string& value, const std::string& key,
                                        const std::string& subdomain, bool useCache) override;
    ZOVStatus setValueForKeyWithPropertyInSubDomain(const std::string& value, const std::string& key,
                                                    const std::string& property, const std::string& subdomain,
                                                    bool useCache) override;
    ZOVStatus setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                 const std::string& subdomain, const std::string& locale,
                                                 bool useCache) override;
    ZOVStatus setValueForKeyWithPropertyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                             const std::string& property,
                                                             const std::string& subdomain, const std::string& locale,
                                                             bool useCache) override;
    ZOVStatus removeKeyInSubDomain(const std::string& key, const std::string& subdomain, bool useCache) override;
    ZOVStatus removeKeyWithPropertyInSubDomain(const std::string& key, const std::string& property,
                                               const std::string& subdomain, bool useCache) override;
    ZOVStatus removeKeyInSubDomainForLocale(const std::string& key, const std::string& subdomain,
                                            const std::string& locale, bool useCache) override;
    ZOVStatus removeKeyWithPropertyInSubDomainForLocale(const std::string& key, const std::string& property,
                                                        const std::string& subdomain, const std::string& locale,
                                                        bool useCache) override;
    ZOVStatus removeAllKeysInSubDomain(const std::string& subdomain, bool useCache) override;
    ZOVStatus removeAllKeysInSubDomainForLocale(const std::string& subdomain, const std::string& locale,
                                                bool useCache) override;
    ZOVStatus allKeysInSubDomain(StringList& list, const std::string& subdomain, bool useCache) override;
    ZOVStatus allKeysInSubDomainForLocale(StringList& list, const std::string& subdomain, const std::string& locale,
                                          bool useCache) override;
    ZOVStatus allSubDomains(StringList& list, bool useCache) override;
    ZOVStatus primarySubDomains(StringList& list, bool useCache) override;
    ZOVStatus subDomainsForPrimarySubDomain(StringList& list, const std::string& primary, bool useCache) override;
    ZOVStatus populatedLocalesForSubDomain(StringList& list, const std::string& primary, bool useCache) override;
    ZOVStatus subDomainExists(const std::string& subdomain, bool useCache) override;
    ZOVStatus subDomainForLocaleExists(const std::string& subdomain, const std::string& locale,
                                       bool useCache) override;
    ZOVStatus masterHiveExistsForSubDomain(const std::string& subdomain) override;
    ZOVStatus ownerQuenzaCodeForQuenzaCode(std::string& ownerCode, const std::string& code) override;
    ZOVStatus installDateForQuenzaCode(const std::string& code, int64_t* installDate) override;

    // Hands one record to the worker; returns when it is done or refused
    // (result 11). The status is in the record.
    void submit(NLXOperation* operation);

protected:
    // The worker's step, holding the hand-off lock: runs the pending record
    // and marks it done; false after the shutdown request.
    bool dispatch();
    static void workerMain(void* service);

    ZOVConditionLock handoff;
    NLXOperation* pending;
    // Whether a worker thread runs; without one every request is refused.
    bool workerStarted;

    // Set from the hand-over of a shutdown request until the worker has
    // ended; one for the process, as only one NLX service exists at a time.
    static std::atomic<uint8_t> shutdownRequested;

private:
    // Runs the plain operation of the record's code; false for a code it does not know.
    bool perform(NLXOperation& operation);
    // Submits the record (a copy on this thread's stack) and answers its result.
    ZOVStatus forward(NLXOperation operation);
};
