#include "database/threaded_nlx_service.h"

#include "runtime/logging/logging_service.h"

#include "runtime/thread.h"

namespace {
constexpr const char* kServiceCategory = "NLXService";
constexpr const char* kThreadCategory = "NLX thread";
}  // namespace

std::atomic<uint8_t> _ZOVThreadedNLXService::shutdownRequested{0};

_ZOVThreadedNLXService::_ZOVThreadedNLXService(ThreadStarter startThread)
    : handoff(NLX_WORKER_STARTING), pending(nullptr), workerStarted(false) {
    if (!startThread) startThread = &ZOVThread::startDetached;
    workerStarted = startThread(&_ZOVThreadedNLXService::workerMain, this);
    // Without a worker a request would wait for ever: refuse them instead.
    if (!workerStarted) logger->log(kServiceCategory, 1, nullptr, "Failed to start NLX thread");
}

_ZOVThreadedNLXService::~_ZOVThreadedNLXService() {
    if (!workerStarted) return;
    NLXOperation shutdown{};
    shutdown.opCode = NLX_OP_SHUTDOWN;
    submit(&shutdown);
    handoff.lockWhenCondition(NLX_WORKER_ENDED);
    shutdownRequested = 0;
    handoff.unlockWithCondition(NLX_WORKER_STARTING);
}

void _ZOVThreadedNLXService::submit(NLXOperation* operation) {
    if (!operation) {
        logger->log(kServiceCategory, 2, nullptr, "Empty NLX operation submitted");
        return;
    }
    if (!workerStarted || shutdownRequested) {
        operation->result = ZOV_ERR_OPERATION_FAILED;
        return;
    }
    handoff.lockWhenCondition(NLX_WORKER_IDLE);
    if (shutdownRequested) {
        operation->result = ZOV_ERR_OPERATION_FAILED;
        handoff.unlockWithCondition(NLX_WORKER_IDLE);
        return;
    }
    if (operation->opCode == NLX_OP_SHUTDOWN) {
        logger->log(kServiceCategory, 2, nullptr, "shutdown requested");
        shutdownRequested = 1;
    }
    pending = operation;
    handoff.unlockWithCondition(NLX_WORKER_REQUEST_PENDING);
    handoff.lockWhenCondition(NLX_WORKER_REQUEST_DONE);
    pending = nullptr;
    handoff.unlockWithCondition(NLX_WORKER_IDLE);
}

void _ZOVThreadedNLXService::workerMain(void* argument) {
    auto* service = static_cast<_ZOVThreadedNLXService*>(argument);
    service->logger->log(kThreadCategory, 4, nullptr, "NLX thread started");
    service->handoff.lockWhenCondition(NLX_WORKER_STARTING);
    service->handoff.unlockWithCondition(NLX_WORKER_IDLE);
    do {
        service->handoff.lockWhenCondition(NLX_WORKER_REQUEST_PENDING);
    } while (service->dispatch());
    // The submitter of the shutdown request has taken its record back.
    service->handoff.lockWhenCondition(NLX_WORKER_IDLE);
    service->logger->log(kThreadCategory, 4, nullptr, "NLX thread terminated");
    // The last touch of the service: the destructor may go on from here.
    service->handoff.unlockWithCondition(NLX_WORKER_ENDED);
}

bool _ZOVThreadedNLXService::dispatch() {
    NLXOperation& operation = *pending;
    bool goOn = operation.opCode != NLX_OP_SHUTDOWN;
    if (goOn) {
        try {
            if (!perform(operation)) {
                logger->log(kThreadCategory, 5, "%d", "Unknown NLX operation requested: %d",
                            static_cast<int32_t>(operation.opCode));
            }
        } catch (...) {
            // Nothing on this thread would catch it: the caller gets the
            // answer of an exception and the worker takes the next request.
            operation.result = ZOV_ERR_UNKNOWN;
        }
    }
    handoff.unlockWithCondition(NLX_WORKER_REQUEST_DONE);
    return goOn;
}

bool _ZOVThreadedNLXService::perform(NLXOperation& op) {
    using Plain = _ZOVNLXService;
    const bool cache = op.useCache != 0;
    ZOVStatus& r = op.result;
    switch (op.opCode) {
    case NLX_OP_BEGIN_TRANSACTION: r = Plain::beginTransaction(); break;
    case NLX_OP_END_TRANSACTION: r = Plain::endTransaction(); break;
    case NLX_OP_MASTER_NLX_EXISTS: r = Plain::masterNLXExists(); break;
    case NLX_OP_MASTER_NLX_IS_WRITABLE: r = Plain::masterNLXIsWritable(); break;
    case NLX_OP_CHECK_DATABASE: r = Plain::checkDatabase(op.which); break;
    case NLX_OP_VALUE_FOR_KEY: r = Plain::valueForKeyInSubDomain(*op.value, *op.key, *op.subdomain, cache); break;
    case NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY:
        r = Plain::valueForKeyWithPropertyInSubDomain(*op.value, *op.key, *op.property, *op.subdomain, cache);
        break;
    case NLX_OP_VALUE_FOR_KEY_FOR_LOCALE:
        r = Plain::valueForKeyInSubDomainForLocale(*op.value, *op.key, *op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY_FOR_LOCALE:
        r = Plain::valueForKeyWithPropertyInSubDomainForLocale(*op.value, *op.key, *op.property, *op.subdomain,
                                                               *op.locale, cache);
        break;
    case NLX_OP_SET_VALUE: r = Plain::setValueForKeyInSubDomain(*op.value, *op.key, *op.subdomain, cache); break;
    case NLX_OP_SET_VALUE_WITH_PROPERTY:
        r = Plain::setValueForKeyWithPropertyInSubDomain(*op.value, *op.key, *op.property, *op.subdomain, cache);
        break;
    case NLX_OP_SET_VALUE_FOR_LOCALE:
        r = Plain::setValueForKeyInSubDomainForLocale(*op.value, *op.key, *op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_SET_VALUE_WITH_PROPERTY_FOR_LOCALE:
        r = Plain::setValueForKeyWithPropertyInSubDomainForLocale(*op.value, *op.key, *op.property, *op.subdomain,
                                                                  *op.locale, cache);
        break;
    case NLX_OP_REMOVE_KEY: r = Plain::removeKeyInSubDomain(*op.key, *op.subdomain, cache); break;
    case NLX_OP_REMOVE_KEY_WITH_PROPERTY:
        r = Plain::removeKeyWithPropertyInSubDomain(*op.key, *op.property, *op.subdomain, cache);
        break;
    case NLX_OP_REMOVE_KEY_FOR_LOCALE:
        r = Plain::removeKeyInSubDomainForLocale(*op.key, *op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_REMOVE_KEY_WITH_PROPERTY_FOR_LOCALE:
        r = Plain::removeKeyWithPropertyInSubDomainForLocale(*op.key, *op.property, *op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_REMOVE_ALL_KEYS: r = Plain::removeAllKeysInSubDomain(*op.subdomain, cache); break;
    case NLX_OP_REMOVE_ALL_KEYS_FOR_LOCALE:
        r = Plain::removeAllKeysInSubDomainForLocale(*op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_ALL_KEYS: r = Plain::allKeysInSubDomain(*op.list, *op.subdomain, cache); break;
    case NLX_OP_ALL_KEYS_FOR_LOCALE:
        r = Plain::allKeysInSubDomainForLocale(*op.list, *op.subdomain, *op.locale, cache);
        break;
    case NLX_OP_ALL_SUBDOMAINS: r = Plain::allSubDomains(*op.list, cache); break;
    case NLX_OP_PRIMARY_SUBDOMAINS: r = Plain::primarySubDomains(*op.list, cache); break;
    case NLX_OP_SUBDOMAINS_FOR_PRIMARY: r = Plain::subDomainsForPrimarySubDomain(*op.list, *op.subdomain, cache); break;
    case NLX_OP_POPULATED_LOCALES: r = Plain::populatedLocalesForSubDomain(*op.list, *op.subdomain, cache); break;
    case NLX_OP_SUBDOMAIN_EXISTS: r = Plain::subDomainExists(*op.subdomain, cache); break;
    case NLX_OP_SUBDOMAIN_FOR_LOCALE_EXISTS: r = Plain::subDomainForLocaleExists(*op.subdomain, *op.locale, cache); break;
    case NLX_OP_MASTER_HIVE_EXISTS: r = Plain::masterHiveExistsForSubDomain(*op.subdomain); break;
    case NLX_OP_OWNER_CODE: r = Plain::ownerQuenzaCodeForQuenzaCode(*op.outCode, *op.code); break;
    case NLX_OP_INSTALL_DATE: r = Plain::installDateForQuenzaCode(*op.code, op.installDate); break;
    default: return false;
    }
    return true;
}

// The forwarding operations: a zeroed record with the code and the arguments
// of its row, handed to the worker. A write's value travels in the record's
// one value field, which the worker only reads for a write.
namespace {
struct Fields {
    const std::string* value = nullptr;
    const std::string* key = nullptr;
    const std::string* property = nullptr;
    const std::string* subdomain = nullptr;
    const std::string* locale = nullptr;
    _ZOVNLXService::StringList* list = nullptr;
    bool useCache = false;
};

NLXOperation record(uint32_t code, const Fields& f = {}) {
    NLXOperation operation{};
    operation.opCode = code;
    operation.value = const_cast<std::string*>(f.value);
    operation.key = f.key;
    operation.property = f.property;
    operation.subdomain = f.subdomain;
    operation.locale = f.locale;
    operation.list = f.list;
    operation.useCache = f.useCache;
    return operation;
}

Fields keyed(const std::string* value, const std::string& key, const std::string* property,
             const std::string& subdomain, const std::string* locale, bool useCache) {
    Fields f;
    f.value = value;
    f.key = &key;
    f.property = property;
    f.subdomain = &subdomain;
    f.locale = locale;
    f.useCache = useCache;
    return f;
}

Fields listed(_ZOVNLXService::StringList* list, const std::string* subdomain, const std::string* locale,
              bool useCache) {
    Fields f;
    f.list = list;
    f.subdomain = subdomain;
    f.locale = locale;
    f.useCache = useCache;
    return f;
}
}  // namespace

ZOVStatus _ZOVThreadedNLXService::forward(NLXOperation operation) {
    submit(&operation);
    return operation.result;
}

ZOVStatus _ZOVThreadedNLXService::beginTransaction() { return forward(record(NLX_OP_BEGIN_TRANSACTION)); }

ZOVStatus _ZOVThreadedNLXService::endTransaction() { return forward(record(NLX_OP_END_TRANSACTION)); }

ZOVStatus _ZOVThreadedNLXService::masterNLXExists() { return forward(record(NLX_OP_MASTER_NLX_EXISTS)); }

ZOVStatus _ZOVThreadedNLXService::masterNLXIsWritable() { return forward(record(NLX_OP_MASTER_NLX_IS_WRITABLE)); }

ZOVStatus _ZOVThreadedNLXService::checkDatabase(uint8_t which) {
    NLXOperation op = record(NLX_OP_CHECK_DATABASE);
    op.which = which;
    return forward(op);
}

ZOVStatus _ZOVThreadedNLXService::valueForKeyInSubDomain(std::string& value, const std::string& key,
                                                         const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_VALUE_FOR_KEY, keyed(&value, key, nullptr, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::valueForKeyWithPropertyInSubDomain(std::string& value, const std::string& key,
                                                                     const std::string& property,
                                                                     const std::string& subdomain, bool useCache) {
    return forward(
        record(NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY, keyed(&value, key, &property, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::valueForKeyInSubDomainForLocale(std::string& value, const std::string& key,
                                                                  const std::string& subdomain,
                                                                  const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_VALUE_FOR_KEY_FOR_LOCALE, keyed(&value, key, nullptr, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::valueForKeyWithPropertyInSubDomainForLocale(
    std::string& value, const std::string& key, const std::string& property, const std::string& subdomain,
    const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY_FOR_LOCALE,
                          keyed(&value, key, &property, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::setValueForKeyInSubDomain(const std::string& value, const std::string& key,
                                                            const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_SET_VALUE, keyed(&value, key, nullptr, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::setValueForKeyWithPropertyInSubDomain(const std::string& value,
                                                                        const std::string& key,
                                                                        const std::string& property,
                                                                        const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_SET_VALUE_WITH_PROPERTY, keyed(&value, key, &property, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::setValueForKeyInSubDomainForLocale(const std::string& value, const std::string& key,
                                                                     const std::string& subdomain,
                                                                     const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_SET_VALUE_FOR_LOCALE, keyed(&value, key, nullptr, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::setValueForKeyWithPropertyInSubDomainForLocale(
    const std::string& value, const std::string& key, const std::string& property, const std::string& subdomain,
    const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_SET_VALUE_WITH_PROPERTY_FOR_LOCALE,
                          keyed(&value, key, &property, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeKeyInSubDomain(const std::string& key, const std::string& subdomain,
                                                       bool useCache) {
    return forward(record(NLX_OP_REMOVE_KEY, keyed(nullptr, key, nullptr, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeKeyWithPropertyInSubDomain(const std::string& key,
                                                                   const std::string& property,
                                                                   const std::string& subdomain, bool useCache) {
    return forward(
        record(NLX_OP_REMOVE_KEY_WITH_PROPERTY, keyed(nullptr, key, &property, subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeKeyInSubDomainForLocale(const std::string& key, const std::string& subdomain,
                                                                const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_REMOVE_KEY_FOR_LOCALE, keyed(nullptr, key, nullptr, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeKeyWithPropertyInSubDomainForLocale(const std::string& key,
                                                                            const std::string& property,
                                                                            const std::string& subdomain,
                                                                            const std::string& locale,
                                                                            bool useCache) {
    return forward(record(NLX_OP_REMOVE_KEY_WITH_PROPERTY_FOR_LOCALE,
                          keyed(nullptr, key, &property, subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeAllKeysInSubDomain(const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_REMOVE_ALL_KEYS, listed(nullptr, &subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::removeAllKeysInSubDomainForLocale(const std::string& subdomain,
                                                                    const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_REMOVE_ALL_KEYS_FOR_LOCALE, listed(nullptr, &subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::allKeysInSubDomain(StringList& list, const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_ALL_KEYS, listed(&list, &subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::allKeysInSubDomainForLocale(StringList& list, const std::string& subdomain,
                                                              const std::string& locale, bool useCache) {
    return forward(record(NLX_OP_ALL_KEYS_FOR_LOCALE, listed(&list, &subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::allSubDomains(StringList& list, bool useCache) {
    return forward(record(NLX_OP_ALL_SUBDOMAINS, listed(&list, nullptr, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::primarySubDomains(StringList& list, bool useCache) {
    return forward(record(NLX_OP_PRIMARY_SUBDOMAINS, listed(&list, nullptr, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::subDomainsForPrimarySubDomain(StringList& list, const std::string& primary,
                                                                bool useCache) {
    return forward(record(NLX_OP_SUBDOMAINS_FOR_PRIMARY, listed(&list, &primary, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::populatedLocalesForSubDomain(StringList& list, const std::string& primary,
                                                               bool useCache) {
    return forward(record(NLX_OP_POPULATED_LOCALES, listed(&list, &primary, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::subDomainExists(const std::string& subdomain, bool useCache) {
    return forward(record(NLX_OP_SUBDOMAIN_EXISTS, listed(nullptr, &subdomain, nullptr, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::subDomainForLocaleExists(const std::string& subdomain, const std::string& locale,
                                                           bool useCache) {
    return forward(record(NLX_OP_SUBDOMAIN_FOR_LOCALE_EXISTS, listed(nullptr, &subdomain, &locale, useCache)));
}

ZOVStatus _ZOVThreadedNLXService::masterHiveExistsForSubDomain(const std::string& subdomain) {
    return forward(record(NLX_OP_MASTER_HIVE_EXISTS, listed(nullptr, &subdomain, nullptr, false)));
}

ZOVStatus _ZOVThreadedNLXService::ownerQuenzaCodeForQuenzaCode(std::string& ownerCode, const std::string& code) {
    NLXOperation op = record(NLX_OP_OWNER_CODE);
    op.outCode = &ownerCode;
    op.code = &code;
    return forward(op);
}

ZOVStatus _ZOVThreadedNLXService::installDateForQuenzaCode(const std::string& code, int64_t* installDate) {
    NLXOperation op = record(NLX_OP_INSTALL_DATE);
    op.code = &code;
    op.installDate = installDate;
    return forward(op);
}
