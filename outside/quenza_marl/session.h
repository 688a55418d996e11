// A session: one store's connection lent to a caller, plus what it last handed
// out to each thread. Its calls are serialised, so several threads may share
// one session.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "connection.h"
#include "quenza_marl.h"
#include "store_pool.h"
#include "thread_life.h"
#include "win_sync.h"

namespace marl {

// A NULL-terminated array of strings in the form the interface hands out.
class StringArray {
public:
    explicit StringArray(std::vector<std::string> strings);
    char** entries() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

class Session {
public:
    // `lives` outlives every session.
    Session(std::shared_ptr<StorePool> pool, std::unique_ptr<Connection> connection, ThreadLives& lives);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Raw results; MARL_ERR_INVALID_SESSION once the session is closed.
    int32_t close();
    int32_t commit();
    int32_t get(const char* subdomain, const char* key, char** value);
    int32_t set(const char* subdomain, const char* key, const char* value);
    int32_t remove(const char* subdomain, const char* key);
    int32_t keys(const char* subdomain, char*** keys);
    int32_t subdomains(char*** subdomains);

private:
    // What the session last handed out to one thread: a value stays valid
    // until that thread's next read of a value on this session, an array
    // until its next listing, both until the close. A session kept open for
    // a long time (a transaction) then holds one value and one array per
    // thread, not everything it ever read; removals and writes keep both, so
    // a caller can walk a key array while it removes those keys. What went to
    // threads that have ended is dropped when another thread comes.
    struct HandedOut {
        std::shared_ptr<ThreadLife> life;
        std::string value;
        std::unique_ptr<StringArray> array;
    };
    HandedOut& handedOutToThisThread();
    void dropEndedThreads();
    char** keep(std::vector<std::string> strings);

    RwLock lock_;
    std::shared_ptr<StorePool> pool_;
    ThreadLives& lives_;
    std::unique_ptr<Connection> connection_;  // NULL once closed
    std::unordered_map<uint32_t, HandedOut> handedOut_;  // by thread id
};

// The live sessions of the process by handle. Handles are numbers that are
// never reused within a load of the library and never dereferenced, so a
// stale or made-up handle is simply not found.
class SessionRegistry {
public:
    SessionRegistry();
    NLXSession add(std::shared_ptr<Session> session);
    std::shared_ptr<Session> find(NLXSession handle);
    std::shared_ptr<Session> take(NLXSession handle);  // removes it

private:
    RwLock lock_;
    std::unordered_map<uintptr_t, std::shared_ptr<Session>> sessions_;
    uintptr_t next_;
};

}  // namespace marl
