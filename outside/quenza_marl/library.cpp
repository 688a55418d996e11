#include "library.h"

#include <memory>

#include "sqlite3.h"

namespace marl {
namespace {

std::unique_ptr<Library> g_library;

}  // namespace

Library* library() { return g_library.get(); }

void startLibrary() { g_library = std::make_unique<Library>(); }

void stopLibrary(bool processExiting) {
    if (processExiting) {
        // Other threads are gone and may have died holding locks; the system
        // closes the files, and the next open of a store recovers its journal.
        (void)g_library.release();
    } else {
        // FreeLibrary: close every connection, then let the engine free what
        // it set up for the process, so that a later load starts clean.
        g_library.reset();
        sqlite3_shutdown();
    }
}

int32_t Library::open(StoreKind kind, bool mustExist, NLXSession* session) {
    if (!session) return MARL_ERR_PARAMETER;
    *session = nullptr;
    if (sqlite3_initialize() != SQLITE_OK) return MARL_ERR_INIT;
    const std::wstring path = storeFilePath(kind, !mustExist);
    if (path.empty()) return MARL_ERR_DISK;
    std::shared_ptr<StorePool> pool = pools_.forPath(path);
    std::unique_ptr<Connection> connection;
    int32_t raw = pool->acquire(mustExist, connection);
    if (raw != MARL_OK) return raw;
    *session = sessions_.add(std::make_shared<Session>(std::move(pool), std::move(connection), lives_));
    return MARL_OK;
}

int32_t Library::close(NLXSession session) {
    std::shared_ptr<Session> found = sessions_.take(session);
    return found ? found->close() : MARL_ERR_INVALID_SESSION;
}

int32_t Library::commit(NLXSession session) {
    std::shared_ptr<Session> found = sessions_.find(session);
    return found ? found->commit() : MARL_ERR_INVALID_SESSION;
}

int32_t Library::get(NLXSession session, int32_t kind, const char* subdomain, const char* key, char** value) {
    if (value) *value = nullptr;
    std::shared_ptr<Session> found = sessions_.find(session);
    if (!found) return MARL_ERR_INVALID_SESSION;
    if (kind != NLX_DOMAIN_DATA || !subdomain || !key || !value) return MARL_ERR_PARAMETER;
    return found->get(subdomain, key, value);
}

int32_t Library::set(NLXSession session, int32_t kind, const char* subdomain, const char* key, const char* value) {
    std::shared_ptr<Session> found = sessions_.find(session);
    if (!found) return MARL_ERR_INVALID_SESSION;
    if (kind != NLX_DOMAIN_DATA || !subdomain || !key || !value) return MARL_ERR_PARAMETER;
    return found->set(subdomain, key, value);
}

int32_t Library::remove(NLXSession session, int32_t kind, const char* subdomain, const char* key) {
    std::shared_ptr<Session> found = sessions_.find(session);
    if (!found) return MARL_ERR_INVALID_SESSION;
    if (kind != NLX_DOMAIN_DATA || !subdomain || !key) return MARL_ERR_PARAMETER;
    return found->remove(subdomain, key);
}

int32_t Library::keys(NLXSession session, int32_t kind, const char* subdomain, char*** keys) {
    if (keys) *keys = nullptr;
    std::shared_ptr<Session> found = sessions_.find(session);
    if (!found) return MARL_ERR_INVALID_SESSION;
    if (kind != NLX_DOMAIN_DATA || !subdomain || !keys) return MARL_ERR_PARAMETER;
    return found->keys(subdomain, keys);
}

int32_t Library::subdomains(NLXSession session, int32_t kind, char*** subdomains) {
    if (subdomains) *subdomains = nullptr;
    std::shared_ptr<Session> found = sessions_.find(session);
    if (!found) return MARL_ERR_INVALID_SESSION;
    if (kind != NLX_DOMAIN_DATA || !subdomains) return MARL_ERR_PARAMETER;
    return found->subdomains(subdomains);
}

}  // namespace marl
