#include "session.h"

#include <windows.h>

#include <iterator>

namespace marl {

StringArray::StringArray(std::vector<std::string> strings) : strings_(std::move(strings)) {
    pointers_.reserve(strings_.size() + 1);
    for (auto& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
}

Session::Session(std::shared_ptr<StorePool> pool, std::unique_ptr<Connection> connection, ThreadLives& lives)
    : pool_(std::move(pool)), lives_(lives), connection_(std::move(connection)) {}

Session::~Session() { pool_->release(std::move(connection_)); }

int32_t Session::close() {
    std::unique_ptr<Connection> connection;
    std::unordered_map<uint32_t, HandedOut> handedOut;
    {
        ExclusiveGuard guard(lock_);
        if (!connection_) return MARL_ERR_INVALID_SESSION;
        connection = std::move(connection_);
        handedOut.swap(handedOut_);
    }
    pool_->release(std::move(connection));
    return MARL_OK;
}

int32_t Session::commit() {
    ExclusiveGuard guard(lock_);
    return connection_ ? MARL_OK : MARL_ERR_INVALID_SESSION;
}

int32_t Session::get(const char* subdomain, const char* key, char** value) {
    ExclusiveGuard guard(lock_);
    if (!connection_) return MARL_ERR_INVALID_SESSION;
    std::string found;
    int32_t raw = connection_->get(subdomain, key, found);
    if (raw != MARL_OK) return raw;
    std::string& kept = handedOutToThisThread().value;
    kept = std::move(found);
    *value = kept.data();
    return MARL_OK;
}

int32_t Session::set(const char* subdomain, const char* key, const char* value) {
    ExclusiveGuard guard(lock_);
    if (!connection_) return MARL_ERR_INVALID_SESSION;
    return connection_->set(subdomain, key, value);
}

int32_t Session::remove(const char* subdomain, const char* key) {
    ExclusiveGuard guard(lock_);
    if (!connection_) return MARL_ERR_INVALID_SESSION;
    return connection_->remove(subdomain, key);
}

int32_t Session::keys(const char* subdomain, char*** keys) {
    ExclusiveGuard guard(lock_);
    if (!connection_) return MARL_ERR_INVALID_SESSION;
    std::vector<std::string> found;
    int32_t raw = connection_->keys(subdomain, found);
    if (raw != MARL_OK) return raw;
    *keys = keep(std::move(found));
    return MARL_OK;
}

int32_t Session::subdomains(char*** subdomains) {
    ExclusiveGuard guard(lock_);
    if (!connection_) return MARL_ERR_INVALID_SESSION;
    std::vector<std::string> found;
    int32_t raw = connection_->subdomains(found);
    if (raw != MARL_OK) return raw;
    *subdomains = keep(std::move(found));
    return MARL_OK;
}

Session::HandedOut& Session::handedOutToThisThread() {
    std::shared_ptr<ThreadLife> life = lives_.current();
    const uint32_t thread = GetCurrentThreadId();
    auto found = handedOut_.find(thread);
    if (found == handedOut_.end()) {
        dropEndedThreads();
        found = handedOut_.emplace(thread, HandedOut{}).first;
        found->second.life = std::move(life);
    } else if (found->second.life != life) {
        // The thread id was another thread's, which has ended.
        found->second = HandedOut{std::move(life), {}, {}};
    }
    return found->second;
}

void Session::dropEndedThreads() {
    for (auto it = handedOut_.begin(); it != handedOut_.end();) {
        const bool ended = it->second.life && it->second.life->ended.load(std::memory_order_acquire);
        it = ended ? handedOut_.erase(it) : std::next(it);
    }
}

char** Session::keep(std::vector<std::string> strings) {
    std::unique_ptr<StringArray>& kept = handedOutToThisThread().array;
    kept = std::make_unique<StringArray>(std::move(strings));
    return kept->entries();
}

SessionRegistry::SessionRegistry() {
    // Start each load of the library somewhere else, so that a handle kept
    // across an unload and a reload does not name a new session.
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    next_ = ((uintptr_t)0x4D41 << 48) | (((uintptr_t)now.QuadPart & 0xFFFFFFFFu) << 12);
}

NLXSession SessionRegistry::add(std::shared_ptr<Session> session) {
    ExclusiveGuard guard(lock_);
    next_ += 16;
    sessions_.emplace(next_, std::move(session));
    return reinterpret_cast<NLXSession>(next_);
}

std::shared_ptr<Session> SessionRegistry::find(NLXSession handle) {
    SharedGuard guard(lock_);
    auto it = sessions_.find(reinterpret_cast<uintptr_t>(handle));
    return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<Session> SessionRegistry::take(NLXSession handle) {
    ExclusiveGuard guard(lock_);
    auto it = sessions_.find(reinterpret_cast<uintptr_t>(handle));
    if (it == sessions_.end()) return nullptr;
    std::shared_ptr<Session> session = std::move(it->second);
    sessions_.erase(it);
    return session;
}

}  // namespace marl
