// The test side of the database double: the control functions of the copy
// that a scenario folder holds as quenza_marl.dll. Loading it by its path
// reaches the very module that the library under test loads by name.
#pragma once
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "marl_double.h"
#include "support/library_copy.h"

namespace zovtest {

class MarlDouble {
public:
    explicit MarlDouble(const std::string& utf8Path) : library_(utf8Path) { reset(); }

    void reset() { call<void (*)()>("marlDoubleReset")(); }
    void setMasterExists(bool exists) { call<void (*)(int32_t)>("marlDoubleSetMasterExists")(exists ? 1 : 0); }
    bool masterExists() const { return call<int32_t (*)()>("marlDoubleMasterExists")() != 0; }
    void seed(bool cache, const std::string& subdomain, const std::string& key, const std::string& value) {
        call<void (*)(int32_t, const char*, const char*, const char*)>("marlDoubleSeed")(
            cache ? 1 : 0, subdomain.c_str(), key.c_str(), value.c_str());
    }
    std::optional<std::string> peek(bool cache, const std::string& subdomain, const std::string& key) const {
        const char* value = call<const char* (*)(int32_t, const char*, const char*)>("marlDoublePeek")(
            cache ? 1 : 0, subdomain.c_str(), key.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    }
    // One entry per coming call of `function`: a raw result or "-"; "*" repeats the last.
    void script(const std::string& function, const std::string& results) {
        call<void (*)(const char*, const char*)>("marlDoubleScript")(function.c_str(), results.c_str());
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::istringstream in(call<const char* (*)()>("marlDoubleCalls")());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The calls whose line begins with `prefix`.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (auto& line : calls()) {
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }
    void clearCalls() { call<void (*)()>("marlDoubleClearCalls")(); }
    // The thread that made the call with this index in calls().
    DWORD callThread(size_t index) const { return call<uint32_t (*)(int32_t)>("marlDoubleCallThread")(int32_t(index)); }
    int openSessions() const { return call<int32_t (*)()>("marlDoubleOpenSessions")(); }

private:
    template <class F>
    F call(const char* name) const {
        return library_.get<F>(name);
    }
    LoadedLibrary library_;
};

}  // namespace zovtest
