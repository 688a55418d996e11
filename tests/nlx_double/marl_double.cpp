// The in-memory stores, the scripts and the call log of the double. One mutex
// guards everything: the library under test may call from several threads.
#define MARL_DOUBLE_BUILDING
#include "marl_double.h"

// The real library's declarations, so that the double's functions have
// exactly its signatures.
#define QUENZA_MARL_BUILDING
#include "outside/quenza_marl/quenza_marl.h"

#include <windows.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kNotFound = 8;
constexpr int32_t kInvalidSession = 9;
constexpr int32_t kParameter = 10;

// Keys and subdomains in the order they were first written.
struct Subdomain {
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
};
struct Store {
    std::vector<std::string> order;
    std::map<std::string, Subdomain> subdomains;
};

struct Session {
    bool cache;
    std::string name;
    // What the session handed out stays readable until it is closed.
    std::vector<std::unique_ptr<std::string>> strings;
    std::vector<std::unique_ptr<std::vector<char*>>> arrays;
};

struct Script {
    std::vector<std::string> entries;
    bool repeatLast = false;
};

struct State {
    std::mutex mutex;
    Store master, cache;
    bool masterExists = true;
    int serial = 0;
    std::map<Session*, std::unique_ptr<Session>> sessions;
    std::map<std::string, Script> scripts;
    std::string calls;
    std::vector<DWORD> callThreads;  // the thread of each call, in order
    std::string scratch;  // what a control function handed out last
};

State& state() {
    static State* s = new State();  // never destroyed: calls may come during unload
    return *s;
}

Store& storeOf(State& s, bool cache) { return cache ? s.cache : s.master; }

// The scripted result of this call, or nothing when the function behaves normally.
bool scripted(State& s, const char* function, int32_t& raw) {
    auto it = s.scripts.find(function);
    if (it == s.scripts.end() || it->second.entries.empty()) return false;
    Script& script = it->second;
    std::string entry = script.entries.front();
    if (!(script.repeatLast && script.entries.size() == 1)) script.entries.erase(script.entries.begin());
    if (entry == "-") return false;
    raw = static_cast<int32_t>(std::strtol(entry.c_str(), nullptr, 10));
    return true;
}

std::string sessionName(State& s, NLXSession handle) {
    if (!handle) return "-";
    auto it = s.sessions.find(reinterpret_cast<Session*>(handle));
    return it == s.sessions.end() ? "?" : it->second->name;
}

Session* findSession(State& s, NLXSession handle) {
    auto it = s.sessions.find(reinterpret_cast<Session*>(handle));
    return it == s.sessions.end() ? nullptr : it->second.get();
}

int32_t record(State& s, const std::string& line, int32_t raw) {
    s.calls += line + " = " + std::to_string(raw) + "\n";
    s.callThreads.push_back(GetCurrentThreadId());
    return raw;
}

std::string text(const char* p) { return p ? std::string(p) : std::string("(null)"); }

int32_t open(const char* function, NLXSession* out, bool cache, bool create) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    int32_t raw = 0;
    if (scripted(s, function, raw)) return record(s, function, raw);
    if (!out) return record(s, function, kParameter);
    if (!cache && !s.masterExists) {
        if (!create) return record(s, function, kNotFound);
        s.masterExists = true;
    }
    auto session = std::make_unique<Session>();
    session->cache = cache;
    session->name = (cache ? "C" : "M") + std::to_string(++s.serial);
    Session* handle = session.get();
    s.sessions[handle] = std::move(session);
    *out = reinterpret_cast<NLXSession>(handle);
    return record(s, std::string(function) + " " + handle->name, 0);
}

void put(Store& store, const std::string& subdomain, const std::string& key, const std::string& value) {
    if (!store.subdomains.count(subdomain)) store.order.push_back(subdomain);
    Subdomain& sub = store.subdomains[subdomain];
    if (!sub.values.count(key)) sub.order.push_back(key);
    sub.values[key] = value;
}

bool erase(Store& store, const std::string& subdomain, const std::string& key) {
    auto it = store.subdomains.find(subdomain);
    if (it == store.subdomains.end() || !it->second.values.erase(key)) return false;
    auto& order = it->second.order;
    for (auto k = order.begin(); k != order.end(); ++k) {
        if (*k == key) {
            order.erase(k);
            break;
        }
    }
    // A subdomain exists only while it holds a key.
    if (it->second.values.empty()) {
        store.subdomains.erase(it);
        for (auto d = store.order.begin(); d != store.order.end(); ++d) {
            if (*d == subdomain) {
                store.order.erase(d);
                break;
            }
        }
    }
    return true;
}

char** handOut(Session& session, const std::vector<std::string>& strings) {
    auto array = std::make_unique<std::vector<char*>>();
    for (const auto& str : strings) {
        session.strings.push_back(std::make_unique<std::string>(str));
        array->push_back(&(*session.strings.back())[0]);
    }
    array->push_back(nullptr);
    char** result = array->data();
    session.arrays.push_back(std::move(array));
    return result;
}

}  // namespace

extern "C" {

#ifndef MARL_DOUBLE_WITHOUT_nlxOpenSession
int32_t nlxOpenSession(NLXSession* session) { return open("nlxOpenSession", session, false, true); }
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxOpenSessionNoCreate
int32_t nlxOpenSessionNoCreate(NLXSession* session) {
    return open("nlxOpenSessionNoCreate", session, false, false);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxOpenCacheSession
int32_t nlxOpenCacheSession(NLXSession* session) {
    return open("nlxOpenCacheSession", session, true, true);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxCloseSession
int32_t nlxCloseSession(NLXSession session) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxCloseSession " + sessionName(s, session);
    int32_t raw = 0;
    if (scripted(s, "nlxCloseSession", raw)) return record(s, line, raw);
    if (!findSession(s, session)) return record(s, line, kInvalidSession);
    s.sessions.erase(reinterpret_cast<Session*>(session));
    return record(s, line, 0);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxSessionCommit
int32_t nlxSessionCommit(NLXSession session) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxSessionCommit " + sessionName(s, session);
    int32_t raw = 0;
    if (scripted(s, "nlxSessionCommit", raw)) return record(s, line, raw);
    return record(s, line, findSession(s, session) ? 0 : kInvalidSession);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxGetDomainData
int32_t nlxGetDomainData(NLXSession session, int32_t kind, const char* subdomain, const char* key,
                                               char** value) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxGetDomainData " + sessionName(s, session) + " " + std::to_string(kind) + " " +
                       text(subdomain) + " " + text(key);
    int32_t raw = 0;
    if (scripted(s, "nlxGetDomainData", raw)) return record(s, line, raw);
    Session* open = findSession(s, session);
    if (!open) return record(s, line, kInvalidSession);
    if (kind != 1 || !subdomain || !key || !value) return record(s, line, kParameter);
    Store& store = storeOf(s, open->cache);
    auto sub = store.subdomains.find(subdomain);
    if (sub == store.subdomains.end() || !sub->second.values.count(key)) return record(s, line, kNotFound);
    open->strings.push_back(std::make_unique<std::string>(sub->second.values[key]));
    *value = &(*open->strings.back())[0];
    return record(s, line, 0);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxSetDomainData
int32_t nlxSetDomainData(NLXSession session, int32_t kind, const char* subdomain, const char* key,
                                               const char* value) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxSetDomainData " + sessionName(s, session) + " " + std::to_string(kind) + " " +
                       text(subdomain) + " " + text(key) + " " + text(value);
    int32_t raw = 0;
    if (scripted(s, "nlxSetDomainData", raw)) return record(s, line, raw);
    Session* open = findSession(s, session);
    if (!open) return record(s, line, kInvalidSession);
    if (kind != 1 || !subdomain || !key || !value) return record(s, line, kParameter);
    put(storeOf(s, open->cache), subdomain, key, value);
    return record(s, line, 0);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxRemoveDomainData
int32_t nlxRemoveDomainData(NLXSession session, int32_t kind, const char* subdomain,
                                                  const char* key) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxRemoveDomainData " + sessionName(s, session) + " " + std::to_string(kind) + " " +
                       text(subdomain) + " " + text(key);
    int32_t raw = 0;
    if (scripted(s, "nlxRemoveDomainData", raw)) return record(s, line, raw);
    Session* open = findSession(s, session);
    if (!open) return record(s, line, kInvalidSession);
    if (kind != 1 || !subdomain || !key) return record(s, line, kParameter);
    return record(s, line, erase(storeOf(s, open->cache), subdomain, key) ? 0 : kNotFound);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxGetDomainDataKeys
int32_t nlxGetDomainDataKeys(NLXSession session, int32_t kind, const char* subdomain,
                                                   char*** keys) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line =
        "nlxGetDomainDataKeys " + sessionName(s, session) + " " + std::to_string(kind) + " " + text(subdomain);
    int32_t raw = 0;
    if (scripted(s, "nlxGetDomainDataKeys", raw)) return record(s, line, raw);
    Session* open = findSession(s, session);
    if (!open) return record(s, line, kInvalidSession);
    if (kind != 1 || !subdomain || !keys) return record(s, line, kParameter);
    Store& store = storeOf(s, open->cache);
    auto sub = store.subdomains.find(subdomain);
    if (sub == store.subdomains.end()) return record(s, line, kNotFound);
    *keys = handOut(*open, sub->second.order);
    return record(s, line, 0);
}
#endif

#ifndef MARL_DOUBLE_WITHOUT_nlxGetDomainDataSubdomains
int32_t nlxGetDomainDataSubdomains(NLXSession session, int32_t kind, char*** subdomains) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    std::string line = "nlxGetDomainDataSubdomains " + sessionName(s, session) + " " + std::to_string(kind);
    int32_t raw = 0;
    if (scripted(s, "nlxGetDomainDataSubdomains", raw)) return record(s, line, raw);
    Session* open = findSession(s, session);
    if (!open) return record(s, line, kInvalidSession);
    if (kind != 1 || !subdomains) return record(s, line, kParameter);
    *subdomains = handOut(*open, storeOf(s, open->cache).order);
    return record(s, line, 0);
}
#endif

void marlDoubleReset(void) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.master = Store();
    s.cache = Store();
    s.masterExists = true;
    s.scripts.clear();
    s.calls.clear();
    s.callThreads.clear();
}

void marlDoubleSetMasterExists(int32_t exists) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.masterExists = exists != 0;
    if (!s.masterExists) s.master = Store();
}

int32_t marlDoubleMasterExists(void) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.masterExists ? 1 : 0;
}

void marlDoubleSeed(int32_t cache, const char* subdomain, const char* key, const char* value) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    put(storeOf(s, cache != 0), subdomain, key, value);
}

const char* marlDoublePeek(int32_t cache, const char* subdomain, const char* key) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    Store& store = storeOf(s, cache != 0);
    auto sub = store.subdomains.find(subdomain);
    if (sub == store.subdomains.end()) return nullptr;
    auto value = sub->second.values.find(key);
    if (value == sub->second.values.end()) return nullptr;
    s.scratch = value->second;
    return s.scratch.c_str();
}

void marlDoubleScript(const char* function, const char* results) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    Script script;
    std::istringstream in(results ? results : "");
    for (std::string entry; in >> entry;) script.entries.push_back(entry);
    if (!script.entries.empty() && script.entries.back() == "*") {
        script.entries.pop_back();
        script.repeatLast = !script.entries.empty();
    }
    s.scripts[function] = script;
}

const char* marlDoubleCalls(void) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.scratch = s.calls;
    return s.scratch.c_str();
}

void marlDoubleClearCalls(void) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.calls.clear();
    s.callThreads.clear();
}

uint32_t marlDoubleCallThread(int32_t index) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return index >= 0 && size_t(index) < s.callThreads.size() ? s.callThreads[size_t(index)] : 0;
}

int32_t marlDoubleOpenSessions(void) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return static_cast<int32_t>(s.sessions.size());
}

}  // extern "C"
