// The NLX service's life, its sessions and transactions, the calls into the
// database library, the result mapping and the compound keys.
#include "database/nlx_service.h"

#include "database/nlx_library_call.h"
#include "database/threaded_nlx_service.h"
#include "runtime/loader/client_stubs.h"
#include "runtime/loader/service_loader.h"
#include "runtime/logging/logging_service.h"

namespace {

constexpr const char* kCategory = "NLXService";
constexpr const char* kSeparator = "{|}";
constexpr size_t kSeparatorLength = 3;

}  // namespace

_ZOVNLXService* _ZOVNLXService::instance = nullptr;
uint8_t _ZOVNLXService::nonThreadedMode = 1;
ZOVLock _ZOVNLXService::modeLock;

_ZOVNLXService* _ZOVNLXService::create() {
    for (;;) {
        {
            ZOVLockGuard guard(&modeLock);
            if (!instance) {
                bool plain = nonThreadedMode != 0;
                _ZOVNLXService* service = plain ? new _ZOVNLXService() : new _ZOVThreadedNLXService();
                instance = service;
                service->logger->log(kCategory, 4, nullptr,
                                     plain ? "NLX Service in non-threaded mode" : "NLX Service in threaded mode");
                return instance;
            }
            if (instance->retainUnlessDying()) return instance;
        }
        // Its last reference is being given back, or a retain or release holds
        // its lock for a moment: let that finish, then look again.
        SwitchToThread();
    }
}

bool _ZOVNLXService::retainUnlessDying() {
    ZOVLock& lock = refLock();
    if (!lock.tryLock()) return false;
    // A release that reaches zero keeps the object's lock until the object is
    // gone, so holding it here means the count is still positive.
    bool alive = referenceCount() > 0;
    if (alive) retain();
    lock.unlock();
    return alive;
}

ZOVStatus _ZOVNLXService::setMode(uint8_t mode) {
    ZOVLockGuard guard(&modeLock);
    if (instance) return ZOV_ERR_ALREADY_CREATED;
    nonThreadedMode = mode;
    return ZOV_OK;
}

_ZOVNLXService::_ZOVNLXService()
    : logger(_ZOVLoggingService::createWithID(nullptr)),
      masterSession(nullptr),
      cacheSession(nullptr),
      lastResult(0),
      transactionLock(std::make_unique<ZOVLock>()),
      transactionDepth(0),
      masterUsers(0),
      cacheUsers(0) {
    // A library that is not found makes every later call answer raw 4.
    ServiceLoader::withInstance([](ServiceLoader& loader) { loader.addLibrary(nlx_library::fileName, ""); });
}

_ZOVNLXService::~_ZOVNLXService() {
    ZOVLockGuard guard(&modeLock);
    if (instance == this) instance = nullptr;
    // A transaction still open keeps its sessions: they are committed, not closed.
    commitKeptSessions();
    logger.reset();
    transactionLock.reset();
}

ZOVStatus _ZOVNLXService::beginTransaction() {
    ZOVLockGuard guard(transactionLock.get());
    ++transactionDepth;
    return ZOV_OK;
}

ZOVStatus _ZOVNLXService::endTransaction() {
    ZOVLockGuard guard(transactionLock.get());
    if (transactionDepth == 0) return ZOV_OK;
    if (--transactionDepth == 0) {
        closeKept(cacheSession);
        closeKept(masterSession);
    }
    return ZOV_OK;
}

int32_t _ZOVNLXService::closeKept(NLXSession& kept) {
    NLXSession session;
    {
        ZOVLockGuard guard(&sessionLock);
        uint32_t users = &kept == &masterSession ? masterUsers : cacheUsers;
        // One in use is closed by its last user's close step.
        if (!kept || users != 0) return nlx_raw::ok;
        session = kept;
        kept = nullptr;
    }
    return closeSession(session);
}

NLXSession _ZOVNLXService::keepIfInTransaction(NLXSession session, NLXSession& kept, uint32_t& users) {
    ZOVLockGuard guard(&sessionLock);
    // When another thread kept one first, this session stays the operation's own.
    if (transactionDepth != 0 && !kept) {
        kept = session;
        users = 1;
    }
    return session;
}

void _ZOVNLXService::setProcessErrno(uint32_t number) {
    ZOVErrnoServiceRef errnoService = ZOVErrnoServiceCreate();
    ZOVErrnoServiceSetErrno(errnoService, number);
    // The errno singleton keeps a reference of its own.
    ZOVRelease(errnoService);
}

NLXSession _ZOVNLXService::openMasterSession(bool create, int32_t* rawOut) {
    {
        ZOVLockGuard guard(&sessionLock);
        // Only a transaction shares its session; one left to its last users
        // by an ended transaction serves no new operation.
        if (masterSession && transactionDepth != 0) {
            ++masterUsers;
            if (rawOut) *rawOut = nlx_raw::ok;
            return masterSession;
        }
    }
    NLXSession session = nullptr;
    int32_t raw = create ? callLibrary<nlx_library::OpenSession>(&session)
                         : callLibrary<nlx_library::OpenSessionNoCreate>(&session);
    // A success without a session is no session.
    if (raw == nlx_raw::ok && !session) raw = nlx_raw::invalidSession;
    if (raw == nlx_raw::notFound) {
        setProcessErrno(ZOV_ERRNO_MASTER_NLX_MISSING);
        logger->log(kCategory, 2, "%d", "Master NLX doesn't exist. (Errno = %d)", int(ZOV_ERRNO_MASTER_NLX_MISSING));
    } else if (raw != nlx_raw::ok) {
        setProcessErrno(ZOV_ERRNO_MASTER_NLX_OPEN_FAILED);
        logger->log(kCategory, 2, "%s %d", "Failed to open Master NLX: %s. (Errno = %d)", errorText(raw),
                    int(ZOV_ERRNO_MASTER_NLX_OPEN_FAILED));
    }
    if (raw != nlx_raw::ok) session = nullptr;
    if (session) keepIfInTransaction(session, masterSession, masterUsers);
    mapResult(raw);
    if (rawOut) *rawOut = raw;
    return session;
}

NLXSession _ZOVNLXService::openCacheSession(int32_t* rawOut) {
    {
        ZOVLockGuard guard(&sessionLock);
        if (cacheSession && transactionDepth != 0) {
            ++cacheUsers;
            if (rawOut) *rawOut = nlx_raw::ok;
            return cacheSession;
        }
    }
    NLXSession session = nullptr;
    int32_t raw = callLibrary<nlx_library::OpenCacheSession>(&session);
    if (raw == nlx_raw::ok && !session) raw = nlx_raw::invalidSession;
    if (raw != nlx_raw::ok) {
        session = nullptr;
        logger->log(kCategory, 2, "%s", "Failed to open Cache NLX: %s", errorText(raw));
    }
    if (session) keepIfInTransaction(session, cacheSession, cacheUsers);
    mapResult(raw);
    if (rawOut) *rawOut = raw;
    return session;
}

int32_t _ZOVNLXService::closeSession(NLXSession& session) {
    if (!session) {
        logger->log(kCategory, 5, nullptr, "Attempt to close already closed session!");
        mapResult(nlx_raw::invalidSession);
        return nlx_raw::invalidSession;
    }
    {
        ZOVLockGuard guard(&sessionLock);
        bool isMaster = session == masterSession;
        if (isMaster || session == cacheSession) {
            uint32_t& users = isMaster ? masterUsers : cacheUsers;
            if (users) --users;
            if (transactionDepth != 0 || users != 0) {
                session = nullptr;
                mapResult(nlx_raw::ok);
                return nlx_raw::ok;
            }
            // The transaction ended while this operation used the session.
            (isMaster ? masterSession : cacheSession) = nullptr;
        }
    }
    auto close = nlx_library::resolve<nlx_library::CloseSession>();
    int32_t raw = close ? close(session) : nlx_raw::disk;
    if (close && raw != nlx_raw::ok) logger->log(kCategory, 3, "%s", "Failed to close NLX session: %s", errorText(raw));
    session = nullptr;
    mapResult(raw);
    return raw;
}

int32_t _ZOVNLXService::commitSession(NLXSession session) {
    auto commit = nlx_library::resolve<nlx_library::SessionCommit>();
    int32_t raw = commit ? commit(session) : nlx_raw::disk;
    if (commit && raw != nlx_raw::ok) {
        logger->log(kCategory, 2, "%s", "Failed to commit session changes: %s", errorText(raw));
    }
    mapResult(raw);
    return raw;
}

void _ZOVNLXService::commitKeptSessions() {
    if (masterSession) commitSession(masterSession);
    if (cacheSession) commitSession(cacheSession);
}

NLXSession _ZOVNLXService::openReadSession(bool& useCache) {
    if (!useCache) {
        NLXSession session = openMasterSession(false);
        if (session) return session;
        useCache = true;
    }
    return openCacheSession();
}

void _ZOVNLXService::loadLibrary() {
    ServiceLoader::withInstance([](ServiceLoader& loader) { loader.loadLibrary(nlx_library::fileName); });
    nlx_library::resolve<nlx_library::OpenSession>();
    nlx_library::resolve<nlx_library::OpenSessionNoCreate>();
    nlx_library::resolve<nlx_library::OpenCacheSession>();
    nlx_library::resolve<nlx_library::SessionCommit>();
    nlx_library::resolve<nlx_library::GetDomainData>();
    nlx_library::resolve<nlx_library::SetDomainData>();
}

ZOVStatus _ZOVNLXService::statusForRawResult(int32_t raw) {
    switch (raw) {
#define ZOV_NLX_STATUS_CASE(value, text, status) \
    case value:                                  \
        return status;
        ZOV_NLX_RAW_RESULTS(ZOV_NLX_STATUS_CASE)
#undef ZOV_NLX_STATUS_CASE
    default:
        return ZOV_ERR_UNKNOWN;
    }
}

ZOVStatus _ZOVNLXService::mapResult(int32_t raw) {
    lastResult.store(raw, std::memory_order_relaxed);
    return statusForRawResult(raw);
}

const char* _ZOVNLXService::errorText(int32_t raw) {
    switch (raw) {
#define ZOV_NLX_TEXT_CASE(value, text, status) \
    case value:                                \
        return text;
        ZOV_NLX_RAW_RESULTS(ZOV_NLX_TEXT_CASE)
#undef ZOV_NLX_TEXT_CASE
    default:
        return nlxUnknownErrorText;
    }
}

std::string _ZOVNLXService::joinCompoundKey(const std::string& first, const std::string& second) {
    if (second.empty()) return first;
    return first + kSeparator + second;
}

std::string _ZOVNLXService::primarySubDomain(const std::string& compound) {
    return compound.substr(0, compound.find(kSeparator));
}

_ZOVNLXService::StringList _ZOVNLXService::splitCompoundKey(const std::string& compound) {
    StringList parts;
    size_t separator = compound.find(kSeparator);
    while (separator != std::string::npos) {
        size_t start = separator + kSeparatorLength;
        separator = compound.find(kSeparator, start);
        parts.push_back(compound.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
    }
    return parts;
}

bool _ZOVNLXService::hasCompoundKeyPart(const std::string& compound, const std::string& part) {
    for (const auto& each : splitCompoundKey(compound)) {
        if (each == part) return true;
    }
    return false;
}
